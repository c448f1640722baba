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
  expect_in out.txt 'missing "METHOD-PUMP"'
  expect_in out.txt 'BAD.FND: 5 names, 17 problems'
}

case_unreadable_files_exit_2() {
  run check NONE.FND
  expect_status 2
  expect_in err.txt "cannot open NONE.FND: error"
  [ ! -s out.txt ] || fail "output for a missing file"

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
  for args in "--help" "list --help" "check --help" "build --help"; do
    # shellcheck disable=SC2086
    run $args
    expect_status 0
    expect_in out.txt "usage: decktag-dict"
    [ ! -s err.txt ] || fail "'$args' wrote to standard error"
  done
  run --version
  expect_status 0
  expect_file out.txt "decktag-dict $version"
  [ ! -s err.txt ] || fail "--version wrote to standard error"
  for args in "" "frob" "list" "list A B" "build A" "check --force A"; do
    # shellcheck disable=SC2086
    run $args
    expect_status 2
    [ ! -s out.txt ] || fail "'$args' wrote to standard output"
    expect_in err.txt "--help\" for usage."
  done
}

"case_$case_name"
echo "ok: $case_name"
