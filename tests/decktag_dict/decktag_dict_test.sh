#!/usr/bin/env bash
# Black-box tests of decktag-dict: each case runs the built tool in a
# fresh temporary directory against real files.
#
#   decktag_dict_test.sh TOOL EXAMPLES_DIR SAMPLE_DIR CASE VERSION
set -euo pipefail

tool=$1
examples=$2
sample=$3
case_name=$4
version=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the tool, keeping its exit status in $status and its output in
# out.txt and err.txt.
run() {
  set +e
  "$tool" "$@" >out.txt 2>err.txt
  status=$?
  set -e
}

expect_status() {
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1 ($(cat err.txt))"
}

expect_file() {  # FILE TEXT
  [ "$(cat "$1")" = "$2" ] || fail "$1 holds '$(cat "$1")', expected '$2'"
}

expect_in() {  # FILE TEXT
  grep -qF -- "$2" "$1" || fail "$1 lacks '$2': '$(cat "$1")'"
}

# The little-endian 32-bit number at a byte offset of a file.
field() {
  od -An -t u4 -j "$2" -N 4 --endian=little "$1" | tr -d ' '
}

case_sample_list_builds_clean() {
  run build "$examples/veltra-names.txt" VELTRA.FND
  expect_status 0
  expect_file out.txt "VELTRA.FND: 23 names"
  [ "$(head -c 72 VELTRA.FND | tr -d '\0' | wc -c)" -eq 0 ] ||
    fail "the first 72 bytes are not all zero"
  [ "$(field VELTRA.FND 72)" -eq 80 ] || fail "offset field $(field VELTRA.FND 72)"
  local table=$(( $(wc -c <"$examples/veltra-names.txt") ))
  [ "$(field VELTRA.FND 76)" -eq "$table" ] || fail "length field $(field VELTRA.FND 76)"
  [ "$(wc -c <VELTRA.FND)" -eq $((80 + table)) ] || fail "file size"
  # The table is the list with every line feed turned into a NUL.
  cmp <(tail -c +81 VELTRA.FND) <(tr '\n' '\0' <"$examples/veltra-names.txt") ||
    fail "name table differs from the list"

  run check VELTRA.FND
  expect_status 0
  expect_file out.txt "VELTRA.FND: 23 names, no problems"

  run list VELTRA.FND
  expect_status 0
  [ "$(wc -l <out.txt)" -eq 23 ] || fail "list shows $(wc -l <out.txt) lines"
  expect_in out.txt '  2   4  "BRDG_1"'
  expect_in out.txt ' 17   9  "MANY SECT_1"'
  expect_in out.txt ' 19  11  "METHOD-PUMP"'
}

case_sample_directory_holds_the_built_files() {
  run build "$examples/veltra-names.txt" VELTRA.FND
  expect_status 0
  cmp VELTRA.FND "$sample/VELTRA.FND" || fail "sample data file is stale"
  cmp "$examples/SAMPLE.DCK" "$sample/SAMPLE.DCK" || fail "sample deck differs"
  grep -q $'\r$' "$sample/SAMPLE.DCK" || fail "sample deck lost its CR LF"
}

case_crlf_list_gives_the_same_file() {
  printf 'DA_1\nDA_2\nTITLE\n' >lf.txt
  printf 'DA_1\r\nDA_2\r\nTITLE' >crlf.txt
  run build lf.txt A.FND
  expect_status 0
  run build crlf.txt B.FND
  expect_status 0
  cmp A.FND B.FND || fail "CR LF list built another file"
}

case_build_replaces_an_older_longer_file() {
  head -c 5000 /dev/zero | tr '\0' 'x' >OUT.FND
  printf 'TITLE\n' >names.txt
  run build names.txt OUT.FND
  expect_status 0
  [ "$(wc -c <OUT.FND)" -eq 86 ] || fail "OUT.FND has $(wc -c <OUT.FND) bytes"
}

case_build_never_overwrites_its_input() {
  printf 'DA_1\nDA_2\n' >names.txt
  cp names.txt kept.txt
  ln names.txt hard.txt
  ln -s names.txt soft.txt
  for out in names.txt ./names.txt hard.txt soft.txt; do
    run build names.txt "$out"
    expect_status 2
    expect_in err.txt "is the names list names.txt itself"
    cmp names.txt kept.txt || fail "names.txt changed through $out"
  done
}

# Only what the directory holds besides the tool's own output files.
entries() {
  ls -A | grep -v -x -e out.txt -e err.txt | tr '\n' ' '
}

case_build_under_a_size_limit_leaves_the_old_file() {
  printf 'DA_1\nDA_2\nTITLE\n' >old.txt
  run build old.txt VELTRA.FND
  expect_status 0
  chmod 640 VELTRA.FND
  cp -p VELTRA.FND kept.fnd
  seq 1 300 | sed 's/^/CARD_/' >names.txt
  # 1024 bytes at most per file: the new data file needs about 2900.
  set +e
  (ulimit -f 1 && exec "$tool" build names.txt VELTRA.FND) >out.txt 2>err.txt
  status=$?
  set -e
  expect_status 2
  expect_file err.txt "decktag-dict: cannot write VELTRA.FND: File too large (error 61, Disk full); it is left as it was"
  cmp VELTRA.FND kept.fnd || fail "the old data file changed"
  [ "$(entries)" = "VELTRA.FND kept.fnd names.txt old.txt " ] ||
    fail "left behind: $(entries)"

  # Without the limit the new file takes the old one's place and mode.
  run build names.txt VELTRA.FND
  expect_status 0
  [ "$(stat -c %a VELTRA.FND)" = 640 ] || fail "mode $(stat -c %a VELTRA.FND)"
  [ "$(field VELTRA.FND 76)" -gt 2000 ] || fail "not the new data file"
  [ "$(entries)" = "VELTRA.FND kept.fnd names.txt old.txt " ] ||
    fail "left behind: $(entries)"
}

# Runs the tool as the user nobody and the group nogroup, without
# supplementary groups but those of $nobody_groups (a list of group
# numbers), from a copy that nobody may run.
nobody_groups=
run_as_nobody() {
  mkdir -p "$work/bin"
  cp "$tool" "$work/bin/decktag-dict"
  chmod 755 "$work" "$work/bin"
  local groups=--clear-groups
  [ -z "$nobody_groups" ] || groups=--groups=$nobody_groups
  set +e
  setpriv --reuid=nobody --regid=nogroup "$groups" \
    "$work/bin/decktag-dict" "$@" >out.txt 2>err.txt
  status=$?
  set -e
}

owner_and_mode() {
  stat -c '%U:%G %a' "$1"
}

# A data file rebuilt keeps its owner, group and permission bits where
# the system lets it: as root all three; as another user, who may not
# give a file away, the permission bits, the file then being the user's.
case_build_keeps_owner_group_and_mode() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: only root may give a file away; the tests run as root in CI"
    exit 77
  fi
  printf 'DA_1\nDA_2\n' >old.txt
  seq 1 30 | sed 's/^/CARD_/' >names.txt
  chmod 644 names.txt
  local mode
  for mode in 640 604 600 444; do
    run build old.txt VELTRA.FND
    expect_status 0
    chown nobody:nogroup VELTRA.FND
    chmod "$mode" VELTRA.FND
    run build names.txt VELTRA.FND
    expect_status 0
    [ "$(owner_and_mode VELTRA.FND)" = "nobody:nogroup $mode" ] ||
      fail "rebuilt by root: $(owner_and_mode VELTRA.FND), not nobody:nogroup $mode"
    [ "$(field VELTRA.FND 76)" -gt 200 ] || fail "not the new data file"
  done
  # Its owner reads it still.
  chmod 640 VELTRA.FND
  run_as_nobody list VELTRA.FND
  expect_status 0
  expect_in out.txt '"CARD_30"'

  # Rebuilt by nobody in a directory of nobody's, over a file of root's:
  # the group root, to which nobody does not belong, and the group users,
  # to which it is given.
  mkdir own
  chown nobody:nogroup own
  cp old.txt own/old.txt
  cd own
  local users
  users=$(getent group users | cut -d: -f3)
  [ -n "$users" ] || fail "no group users to give nobody"
  local group
  for group in root:nogroup users:users; do
    printf 'TITLE\n' >VELTRA.FND
    chgrp "${group%%:*}" VELTRA.FND
    chmod 604 VELTRA.FND
    nobody_groups=$users run_as_nobody build old.txt VELTRA.FND
    expect_status 0
    [ "$(owner_and_mode VELTRA.FND)" = "nobody:${group#*:} 604" ] ||
      fail "rebuilt by nobody: $(owner_and_mode VELTRA.FND), not nobody:${group#*:} 604"
    [ "$(field VELTRA.FND 76)" -eq 10 ] || fail "not the new data file"
  done
  [ "$(ls -A | grep -v -x -e out.txt -e err.txt | tr '\n' ' ')" = "VELTRA.FND old.txt " ] ||
    fail "left behind: $(ls -A)"
}

# A data file whose state cannot be read is not made anew, which would
# lose its owner and permission bits: a symbolic link to itself, and two
# that lead to each other, stay as they are.
case_build_refuses_a_file_it_cannot_look_at() {
  printf 'DA_1\nDA_2\n' >names.txt
  ln -s loop.fnd loop.fnd
  ln -s two.fnd one.fnd
  ln -s one.fnd two.fnd
  for target in loop.fnd one.fnd; do
    run build names.txt "$target"
    expect_status 2
    expect_file err.txt "decktag-dict: cannot write $target: Too many levels of symbolic links (error 67, Too many files); it is left as it was"
    expect_file out.txt ""
  done
  [ "$(readlink loop.fnd)" = loop.fnd ] || fail "loop.fnd is no longer the link"
  [ "$(readlink one.fnd)" = two.fnd ] && [ "$(readlink two.fnd)" = one.fnd ] ||
    fail "the links to each other changed"
  [ "$(entries)" = "loop.fnd names.txt one.fnd two.fnd " ] ||
    fail "left behind: $(entries)"
}

# The names list and the old data file, with a copy of the old file.
old_data_file() {
  printf 'DA_1\nDA_2\n' >names.txt
  printf 'TITLE\n' >old.txt
  run build old.txt VELTRA.FND
  expect_status 0
  cp VELTRA.FND kept.fnd
}

# A failure names its cause as the system tells it: a rename that fails
# (made to fail by the preloaded library of failing calls) with EIO,
# ENOSPC or EXDEV. The old data file stays whole.
case_build_names_the_systems_cause() {
  old_data_file
  local failure words
  for failure in "EIO:Input/output error" "ENOSPC:No space left on device" \
      "EXDEV:Invalid cross-device link"; do
    words=${failure#*:}
    set +e
    LD_PRELOAD=$FAILING_CALLS DECKTAG_FAIL_RENAME=${failure%%:*} \
      "$tool" build names.txt VELTRA.FND >out.txt 2>err.txt
    status=$?
    set -e
    expect_status 2
    expect_file err.txt "decktag-dict: cannot write VELTRA.FND: $words (error 67, Too many files); it is left as it was"
    cmp VELTRA.FND kept.fnd || fail "the old data file changed"
    [ "$(entries)" = "VELTRA.FND kept.fnd names.txt old.txt " ] ||
      fail "left behind: $(entries)"
  done
}

# The same for a file system whose inodes are all taken, where no
# temporary file can be made.
case_build_without_a_free_inode_names_the_cause() {
  old_data_file
  mkdir full
  if ! mount -t tmpfs -o size=64k,nr_inodes=8 decktag-inodes full 2>/dev/null; then
    echo "SKIPPED: no file system can be mounted here (it needs root)"
    exit 77
  fi
  trap 'umount "$work/full"; rm -rf "$work"' EXIT
  cp kept.fnd full/VELTRA.FND
  local n=0
  while : 2>/dev/null >"full/taken$n"; do n=$((n + 1)); done
  [ "$n" -gt 0 ] || fail "no inode was free to take"
  run build names.txt full/VELTRA.FND
  expect_status 2
  expect_file err.txt "decktag-dict: cannot write full/VELTRA.FND: No space left on device (error 67, Too many files); it is left as it was"
  cmp full/VELTRA.FND kept.fnd || fail "the old data file changed"
  [ "$(ls -A full | grep -c -v '^taken')" -eq 1 ] || fail "left behind: $(ls -A full)"
}

case_build_through_a_link_replaces_its_target() {
  printf 'TITLE\n' >list.txt
  mkdir store
  run build list.txt store/VELTRA.FND
  expect_status 0
  ln -s store/VELTRA.FND VELTRA.FND
  printf 'DA_1\nDA_2\n' >other.txt
  run build other.txt VELTRA.FND
  expect_status 0
  [ -L VELTRA.FND ] || fail "the link was replaced by a file"
  run list store/VELTRA.FND
  expect_in out.txt '"DA_2"'
  [ "$(ls -A store)" = VELTRA.FND ] || fail "left in store: $(ls -A store)"
}

# What is not a regular file is refused, never replaced by one: a
# device (made with mknod where the tests run as root, and a link to
# /dev/null), a FIFO, which the tool must not wait on, and a directory.
case_build_refuses_devices_and_fifos() {
  printf 'DA_1\nDA_2\n' >names.txt
  targets="null.fnd fifo.fnd dir.fnd"
  ln -s /dev/null null.fnd
  mkfifo fifo.fnd
  mkdir dir.fnd
  if mknod mynull c 1 3 2>/dev/null; then
    targets="$targets mynull"
  elif [ "$(id -u)" -eq 0 ]; then
    fail "mknod failed as root"
  fi
  for target in $targets; do
    set +e
    timeout 10 "$tool" build names.txt "$target" >out.txt 2>err.txt
    status=$?
    set -e
    expect_status 2
    expect_file err.txt "decktag-dict: $target is not a regular file (a directory, a device or a FIFO); it is left as it is"
    expect_file out.txt ""
  done
  [ -L null.fnd ] && [ -c null.fnd ] || fail "the link to /dev/null changed"
  [ -c /dev/null ] || fail "/dev/null is no device any more"
  [ -p fifo.fnd ] || fail "the FIFO was replaced"
  [ -d dir.fnd ] || fail "the directory was replaced"
  if [ -e mynull ]; then
    [ -c mynull ] || fail "the device was replaced"
  fi
  expected="dir.fnd fifo.fnd $( [ -e mynull ] && echo 'mynull ')names.txt null.fnd "
  [ "$(entries)" = "$expected" ] || fail "left behind: $(entries)"
}

case_build_takes_names_exactly() {
  printf 'TITLE\n' >list.txt
  run build list.txt VELTRA.FND
  expect_status 0
  cp VELTRA.FND kept.fnd
  printf 'DA_1\nDA_2\n' >other.txt
  run build other.txt veltra.fnd
  expect_status 0
  cmp VELTRA.FND kept.fnd || fail "build veltra.fnd overwrote VELTRA.FND"
  run list veltra.fnd
  expect_in out.txt '"DA_2"'
  run list LIST.TXT
  expect_status 2
  expect_in err.txt "cannot open LIST.TXT"
}

case_build_refuses_bad_lists() {
  : >empty.txt
  run build empty.txt OUT.FND
  expect_status 2
  expect_in err.txt "the list holds no names"
  [ ! -e OUT.FND ] || fail "OUT.FND made from an empty list"

  printf 'A\nB\0C\n' >nul.txt
  run build nul.txt OUT.FND
  expect_status 2
  expect_in err.txt "line 2 holds a NUL byte"

  seq 1 501 | sed 's/^/CARD/' >many.txt
  run build many.txt OUT.FND
  expect_status 2
  expect_in err.txt "the list holds 501 names"
  [ ! -e OUT.FND ] || fail "OUT.FND made from a refused list"
}

case_check_reports_problems() {
  printf 'DAM\nDA_1\nDA_2\nTITLE\nTITLE\n' >names.txt
  run build names.txt BAD.FND
  expect_status 0
  run check BAD.FND
  expect_status 1
  expect_in out.txt 'index 2 "DA_1": key "DA" is smaller than key "DAM" of index 1 "DAM" before it'
  expect_in out.txt 'miss: index 2 "DA_1", index 3 "DA_2"'
  expect_in out.txt 'index 5 "TITLE": the same name as index 4'
  expect_in out.txt 'index 1 "DAM": no card is ever tagged with it'
  expect_in out.txt '  example: "DAM", the first card of a deck: tag "DA_2           003"'
  expect_in out.txt 'missing "METHOD-PUMP"'
  expect_in out.txt 'BAD.FND: 5 names, 5 problems'

  # A name whose every card also begins with a shorter key, and a
  # missing continuation name that no card can reach.
  printf 'END\nENDING\nGRAPHS_1\nMETHOD-PUMP\n' >names.txt
  run build names.txt TWO.FND
  expect_status 0
  run check TWO.FND
  expect_status 1
  expect_in out.txt 'index 2 "ENDING": no card is ever tagged with it'
  expect_in out.txt '  example: "ENDING", the first card of a deck: untagged, "Warning Mults"'
  expect_file <(tail -n 1 out.txt) 'TWO.FND: 4 names, 1 problem'

  # Names that cover the index digits: one tag for the cards of both,
  # shown with a card of each.
  printf 'CULVERT-BOX-SQUARE-1\nCULVERT-BOX-SQUARE-2\nMETHOD-PUMP\n' >names.txt
  run build names.txt SAME.FND
  run check SAME.FND
  expect_status 1
  expect_in out.txt 'index 2 "CULVERT-BOX-SQUARE-2": its cards get the tag "CULVERT-BOX-SQUARE", the same as those of index 1 "CULVERT-BOX-SQUARE-1", so the output deck cannot tell them apart'
  [ "$(grep -c '^  example: "CULVERT-BOX-SQUARE-[12]", the first card of a deck: tag "CULVERT-BOX-SQUARE"' out.txt)" -eq 2 ] ||
    fail "not an example of each: $(cat out.txt)"
  expect_file <(tail -n 1 out.txt) 'SAME.FND: 3 names, 1 problem'

  # A key no card line can hold is blamed on its length, and the name is
  # cut in the messages: one name, counted as such.
  head -c 32767 /dev/zero | tr '\0' X >names.txt
  echo >>names.txt
  run build names.txt LONG.FND
  run check LONG.FND
  expect_status 1
  expect_in out.txt '... (32767 bytes): no card is ever tagged with it: no card line can begin with its key '
  expect_in out.txt ', which is longer than a card line can be (32766 bytes)'
  [ -z "$(awk 'length > 400' out.txt)" ] || fail "a line of the check is longer than 400 bytes"
  expect_file <(tail -n 1 out.txt) 'LONG.FND: 1 name, 2 problems'
}

case_explain_tells_every_card_of_the_sample() {
  run explain "$sample/VELTRA.FND" "$sample/SAMPLE.DCK"
  expect_status 1
  [ "$(wc -l <out.txt)" -eq 46 ] || fail "explain wrote $(wc -l <out.txt) lines"
  expect_in out.txt '     4  "BRDG      MAX    1"  tag "BRDG_1         002": BRDG rule: MAX in columns 11-13'
  expect_in out.txt '    22  "DA        300.0   "  tag "DA_2           011": DA rule: right after a MANY SECT card'
  expect_file <(tail -n 1 out.txt) '45 cards: 41 tagged, 4 untagged (3 no match, 0 several hits, 1 assigned name missing)'

  run explain --untagged "$sample/VELTRA.FND" "$sample/SAMPLE.DCK"
  expect_status 1
  [ "$(cut -c 1-6 out.txt | head -n 4 | tr -d ' ' | tr '\n' ,)" = "6,39,43,44," ] ||
    fail "untagged lines: $(cat out.txt)"
  expect_in out.txt '     6  "BRDG      RIGHT   "  untagged, internal error "Assigned Card not found: Data File Error: BRDG"'
  expect_in out.txt '    43  "CULVERT   BOX     "  untagged, "Warning No match"'

  # Every card tagged: status 0.
  printf 'TITLE     A\r\n\r\nEND\r\n' >DECK.DCK
  run explain "$sample/VELTRA.FND" DECK.DCK
  expect_status 0
  expect_file <(tail -n 1 out.txt) '2 cards: 2 tagged, 0 untagged (0 no match, 0 several hits, 0 assigned name missing)'
}

# The gnu format on the sample: a warning for each of the four untagged
# cards, on the editor's line (the two blank lines counted) and the
# column of its keyword; the json format: one object per card.
case_explain_formats_for_editors_and_scripts() {
  cp "$sample/VELTRA.FND" "$sample/SAMPLE.DCK" .
  run explain --format=gnu VELTRA.FND SAMPLE.DCK
  expect_status 1
  [ "$(cut -d: -f1-4 out.txt | tr '\n' ,)" = "SAMPLE.DCK:6:1: warning,SAMPLE.DCK:41:1: warning,SAMPLE.DCK:45:1: warning,SAMPLE.DCK:46:3: warning," ] ||
    fail "gnu format: $(cat out.txt)"
  expect_in out.txt 'SAMPLE.DCK:6:1: warning: Assigned Card not found: Data File Error: BRDG: BRDG rule: neither MAX in columns 11-13 nor LEFT in columns 11-14'
  expect_in out.txt 'SAMPLE.DCK:45:1: warning: Warning No match: no key begins the line'

  run explain --format=json VELTRA.FND SAMPLE.DCK
  expect_status 1
  [ "$(grep -c '^{"line":[0-9]*,"editorLine":[0-9]*,.*}$' out.txt)" -eq 45 ] ||
    fail "json format: $(cat out.txt)"
  run explain --untagged --format=json VELTRA.FND SAMPLE.DCK
  [ "$(grep -o '"editorLine":[0-9]*' out.txt | cut -d: -f2 | tr '\n' ,)" = "6,41,45,46," ] ||
    fail "json untagged: $(cat out.txt)"
  expect_in out.txt '"outcome":"assigned name missing","message":"Assigned Card not found: Data File Error: BRDG"'

  printf 'CULVERT-BOX-SQUARE-1\nCULVERT-BOX-SQUARE-2\nMETHOD-PUMP\n' >names.txt
  run build names.txt SAME.FND
  run check --format=json SAME.FND
  expect_status 1
  expect_file out.txt '{"kind":"same tag","index":2,"name":"CULVERT-BOX-SQUARE-2","otherIndex":1,"otherName":"CULVERT-BOX-SQUARE-1","hidden":[],"why":null,"message":"index 2 \"CULVERT-BOX-SQUARE-2\": its cards get the tag \"CULVERT-BOX-SQUARE\", the same as those of index 1 \"CULVERT-BOX-SQUARE-1\", so the output deck cannot tell them apart (a name of 16 bytes or more covers the index digits)","examples":[{"before":"","line":"CULVERT-BOX-SQUARE-2","outcome":"tagged","explanation":"tag \"CULVERT-BOX-SQUARE\": the one name whose key begins the line"},{"before":"","line":"CULVERT-BOX-SQUARE-1","outcome":"tagged","explanation":"tag \"CULVERT-BOX-SQUARE\": the one name whose key begins the line"}]}'
}

# As the user's guide shows it: Vim's quickfix list (Neovim's, with its
# default error format) filled by ":cexpr system(...)", and Emacs' "M-x
# compile" of the same command, read the gnu format's places as they
# are meant: the file, the editor's line and the column.
case_explain_gnu_format_reads_in_vim_and_emacs() {
  local editor
  for editor in nvim:neovim emacs:emacs-nox; do
    if ! command -v "${editor%%:*}" >/dev/null; then
      echo "SKIPPED: ${editor%%:*} is not installed (package ${editor#*:}): the gnu format is not tried in it"
      exit 77
    fi
  done
  cp "$sample/VELTRA.FND" "$sample/SAMPLE.DCK" .
  mkdir bin
  ln -s "$tool" bin/decktag-dict
  export PATH="$work/bin:$PATH" HOME="$work"
  local command='decktag-dict explain --format=gnu VELTRA.FND SAMPLE.DCK'
  local expected='SAMPLE.DCK:6:1
SAMPLE.DCK:41:1
SAMPLE.DCK:45:1
SAMPLE.DCK:46:3'
  timeout 60 nvim --headless -u NONE -i NONE \
    -c "cexpr system('$command')" \
    -c 'call writefile(map(getqflist(), {_, e -> bufname(e.bufnr) . ":" . e.lnum . ":" . e.col}), "vim.txt")' \
    -c 'qa!' </dev/null >/dev/null 2>&1
  expect_file vim.txt "$expected"
  timeout 60 emacs --batch -Q --eval "
    (with-current-buffer (compile \"$command\")
      (while (get-buffer-process (current-buffer))
        (accept-process-output nil 0.1))
      (compilation--ensure-parse (point-max))
      (goto-char (point-min))
      (while (not (eobp))
        (let* ((message (get-text-property (point) 'compilation-message))
               (loc (and message (compilation--message->loc message))))
          (when loc
            (princ (format \"%s:%d:%d\\n\"
                           (caar (compilation--loc->file-struct loc))
                           (compilation--loc->line loc)
                           (compilation--loc->col loc)))))
        (forward-line 1)))" </dev/null >emacs.txt 2>/dev/null
  expect_file emacs.txt "$expected"
}

# The indented block of README.md that follows the line holding $1,
# without its indent.
readme_block() {
  awk -v start="$1" '
    found && /^$/ { if (shown) exit; next }
    found { sub(/^    /, ""); print; shown = 1 }
    index($0, start) { found = 1 }
  ' "$examples/../README.md"
}

# Every line the README shows is a whole line of what the tool prints.
expect_lines_of_readme() {  # START OUTPUT
  local shown=0
  while IFS= read -r line; do
    grep -qxF -- "$line" "$2" || fail "README shows '$line', the tool does not print it"
    shown=$((shown + 1))
  done < <(readme_block "$1")
  [ "$shown" -gt 0 ] || fail "no README block after '$1'"
}

case_readme_examples_are_what_the_tool_prints() {
  run explain "$sample/VELTRA.FND" "$sample/SAMPLE.DCK"
  expect_status 1
  expect_lines_of_readme '$ build/src/tools/decktag-dict explain build/sample/VELTRA.FND build/sample/SAMPLE.DCK' out.txt

  # Run where the sample was built, as the README shows it: the names
  # in the lines are the names given.
  cp "$sample/VELTRA.FND" "$sample/SAMPLE.DCK" .
  run explain --format=gnu VELTRA.FND SAMPLE.DCK
  expect_status 1
  [ "$(wc -l <out.txt)" -eq 4 ] || fail "explain --format=gnu gives $(wc -l <out.txt) lines, not the README's 4"
  expect_lines_of_readme '$ (cd build/sample && ../src/tools/decktag-dict explain --format=gnu VELTRA.FND SAMPLE.DCK)' out.txt
  rm VELTRA.FND SAMPLE.DCK

  printf 'END\nENDING\n' >names.txt
  run build names.txt VELTRA.FND
  run check VELTRA.FND
  expect_status 1
  expect_lines_of_readme 'For the table `END`, `ENDING`, for instance:' out.txt
}

case_explain_unreadable_files_exit_2() {
  run explain NONE.FND "$sample/SAMPLE.DCK"
  expect_status 2
  expect_in err.txt "cannot open NONE.FND: error"
  run explain "$sample/VELTRA.FND" NONE.DCK
  expect_status 2
  expect_in err.txt "cannot open NONE.DCK: error"
  : >EMPTY.DCK
  run explain "$sample/VELTRA.FND" EMPTY.DCK
  expect_status 2
  expect_file err.txt "decktag-dict: cannot read EMPTY.DCK: error 62, Input past end of file"

  # A line too long for decktag is named, after the cards before it.
  { printf 'TITLE\r\n\r\n'; head -c 32767 /dev/zero | tr '\0' X; printf '\r\n'; } >LONG.DCK
  run explain "$sample/VELTRA.FND" LONG.DCK
  expect_status 2
  expect_file err.txt "decktag-dict: cannot read LONG.DCK: the line on editor line 3 (decktag's line 2) is longer than 32766 bytes: error 5, Illegal function call"
  expect_in out.txt '     1  "TITLE             "  tag'
}

case_unreadable_files_exit_2() {
  # A file that is not there has the number decktag gives a card deck
  # that is not there.
  for command in list check; do
    run $command NONE.FND
    expect_status 2
    expect_file err.txt "decktag-dict: cannot open NONE.FND: error 53, File not found"
    [ ! -s out.txt ] || fail "output for a missing file"
  done
  run explain NONE.FND NONE.DCK
  expect_status 2
  expect_file err.txt "decktag-dict: cannot open NONE.FND: error 53, File not found"

  mkdir DIR.FND
  run list DIR.FND
  expect_status 2
  expect_in err.txt "DIR.FND: error"

  # A negative name-table offset: the loader's error 63.
  { head -c 72 /dev/zero; printf '\377\377\377\377\0\0\0\0'; } >NEG.FND
  run check NEG.FND
  expect_status 2
  expect_file err.txt "decktag-dict: cannot load NEG.FND: error 63, Bad record number"

  run build NONE.txt OUT.FND
  expect_status 2
  expect_in err.txt "cannot open NONE.txt: error"
}

case_help_and_bad_arguments() {
  for args in "--help" "list --help" "check --help" "explain --help" "build --help"; do
    # shellcheck disable=SC2086
    run $args
    expect_status 0
    expect_in out.txt "Usage: decktag-dict"
    [ ! -s err.txt ] || fail "'$args' wrote to standard error"
  done
  run --version
  expect_status 0
  head -n 1 out.txt >first-line.txt
  expect_file first-line.txt "decktag-dict $version"
  expect_in out.txt "License MIT"
  [ ! -s err.txt ] || fail "--version wrote to standard error"
  for args in "" "frob" "list" "list A B" "build A" "check --force A" \
      "explain A" "explain --all A B" "check --untagged A"; do
    # shellcheck disable=SC2086
    run $args
    expect_status 2
    [ ! -s out.txt ] || fail "'$args' wrote to standard output"
    expect_in err.txt "--help\" for usage."
  done
}

# Output that cannot be written is no success: every command that writes
# to standard output, on a full device, says so on standard error and
# exits with 2; build still writes its data file, which is whole.
case_unwritable_standard_output_exits_2() {
  [ -w /dev/full ] || fail "no /dev/full to write to"
  for args in "--help" "--version" "list --help" "list $sample/VELTRA.FND" \
      "check $sample/VELTRA.FND" \
      "explain $sample/VELTRA.FND $sample/SAMPLE.DCK" \
      "build $examples/veltra-names.txt VELTRA.FND"; do
    set +e
    # shellcheck disable=SC2086
    "$tool" $args >/dev/full 2>err.txt
    status=$?
    set -e
    expect_status 2
    case $(cat err.txt) in
      "decktag-dict: cannot write standard output"*$'\n'*) fail "'$args': more than one line: '$(cat err.txt)'" ;;
      "decktag-dict: cannot write standard output"*) ;;
      *) fail "'$args' on a full device says '$(cat err.txt)'" ;;
    esac
  done
  cmp VELTRA.FND "$sample/VELTRA.FND" || fail "build on a full standard output wrote another data file"
}

"case_$case_name"
echo "ok: $case_name"
