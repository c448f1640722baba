#!/usr/bin/env bash
# Completes command lines of decktag, decktag-dict and decktag-lsp as
# bash does: the completion scripts are sourced, each command's
# function is the one `complete -p` names, and it is called with
# COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT and its three
# arguments as bash sets them, in a folder of real files. What it
# offers must be exactly the words of the table, and every option it
# offers one that the built program takes.
#
#   completion_test.sh COMPLETION_DIR DECKTAG DECKTAG_DICT DECKTAG_LSP
set -uo pipefail

completion_dir=$1
declare -A programs=([decktag]=$2 [decktag-dict]=$3 [decktag-lsp]=$4)
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in decktag decktag-dict decktag-lsp; do
  # shellcheck source=/dev/null
  source "$completion_dir/$program" || { echo "FAILED: cannot source $program"; exit 1; }
done

cd "$work" || exit 1
mkdir decks notes
touch SAMPLE.DCK other.dck 'my deck.DCK' VELTRA.FND old.fnd names.txt \
      OUT.QEL notes.md decks/A.DCK decks/B.QEL notes/readme.md

# The words bash makes of LINE, completed at its end: blanks part
# words, and "=" (one of COMP_WORDBREAKS) is a word of its own.
# The word being completed is the text after the last blank or "=".
complete_line() {
  local line=$1 command=${1%% *}
  local -a words=()
  local piece
  read -ra words <<<"${line//=/ = }"
  [[ $line == *' ' || $line == *= ]] && words+=("")
  # A trailing "=" is the word itself; bash completes the empty text
  # after it.
  if [[ $line == *= ]]; then
    unset 'words[${#words[@]}-1]'
  fi
  local function
  function=$(complete -p "$command" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  [[ -n $function ]] || { echo "no completion function for $command"; return 1; }
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_TYPE=9
  COMP_KEY=9
  piece=${line##*[ =]}
  COMPREPLY=()
  "$function" "$command" "$piece" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|'
}

# LINE|EXPECTED: the words offered, in byte order, apart by "|".
cases=(
  # decktag: the options as the one word, then a card deck (*.DCK in
  # either case), then an output deck (*.QEL); folders for both.
  'decktag -'                       '--help|--version|-h'
  'decktag --v'                     '--version'
  'decktag '                        'SAMPLE.DCK|decks|my deck.DCK|notes|other.dck'
  'decktag o'                       'other.dck'
  'decktag my'                      'my deck.DCK'
  'decktag decks/'                  'decks/A.DCK'
  'decktag notes/'                  'notes/readme.md'
  'decktag SAMPLE.DCK '             'OUT.QEL|decks|notes'
  'decktag SAMPLE.DCK decks/'       'decks/B.QEL'
  'decktag SAMPLE.DCK OUT.QEL '     ''
  'decktag --help '                 ''
  # decktag-dict: its commands and options, then each command's options
  # and --format values, then its files in their order.
  'decktag-dict '                   'build|check|explain|list'
  'decktag-dict ex'                 'explain'
  'decktag-dict -'                  '--help|--version|-h'
  'decktag-dict list -'             '--help|-h'
  'decktag-dict check -'            '--format=json|--format=text|--help|-h'
  'decktag-dict explain -'          '--format=gnu|--format=json|--format=text|--help|--untagged|-h'
  'decktag-dict explain --u'        '--untagged'
  'decktag-dict build -'            '--help|-h'
  'decktag-dict check --format='    'json|text'
  'decktag-dict explain --format='  'gnu|json|text'
  'decktag-dict explain --format=j' 'json'
  'decktag-dict list '              'VELTRA.FND|decks|notes|old.fnd'
  'decktag-dict check --format=json ' 'VELTRA.FND|decks|notes|old.fnd'
  'decktag-dict explain V'          'VELTRA.FND'
  'decktag-dict explain VELTRA.FND ' 'SAMPLE.DCK|decks|my deck.DCK|notes|other.dck'
  'decktag-dict explain --untagged --format=gnu VELTRA.FND ' 'SAMPLE.DCK|decks|my deck.DCK|notes|other.dck'
  'decktag-dict explain -- --untagged ' 'SAMPLE.DCK|decks|my deck.DCK|notes|other.dck'
  'decktag-dict explain VELTRA.FND SAMPLE.DCK ' ''
  'decktag-dict build '             'decks|names.txt|notes'
  'decktag-dict build names.txt '   'VELTRA.FND|decks|notes|old.fnd'
  'decktag-dict build names.txt VELTRA.FND ' ''
  'decktag-dict nosuch '            ''
  # decktag-lsp takes its options alone.
  'decktag-lsp '                    '--help|--version|-h'
  'decktag-lsp --h'                 '--help'
  'decktag-lsp --help '             ''
)

for ((i = 0; i < ${#cases[@]}; i += 2)); do
  line=${cases[i]}
  expected=${cases[i + 1]}
  offered=$(complete_line "$line")
  if [[ $offered == "$expected" ]]; then
    echo "ok: '$line' offers [$expected]"
  else
    echo "FAILED: '$line' offers [$offered], not [$expected]"
    failed=1
  fi
done

# Every option offered is taken: followed by --help, which answers
# only once the words before it were taken, it ends with status 0.
for line in 'decktag -' 'decktag-lsp -' 'decktag-dict -' \
            'decktag-dict list -' 'decktag-dict check -' \
            'decktag-dict explain -' 'decktag-dict build -'; do
  command=${line%% *}
  given=${line#"$command"}
  given=${given% -}
  IFS='|' read -ra offered <<<"$(complete_line "$line")"
  for option in "${offered[@]}"; do
    # decktag and decktag-lsp take an option as the one word alone.
    if [[ -z $given ]]; then
      tried=("$option")
    else
      # shellcheck disable=SC2206
      tried=($given "$option" --help)
    fi
    if "${programs[$command]}" "${tried[@]}" >/dev/null 2>&1; then
      echo "ok: $command ${tried[*]} is taken"
    else
      echo "FAILED: $command ${tried[*]} is refused, yet offered"
      failed=1
    fi
  done
done

# The folders and the names with blanks are given to bash as file
# names, which it quotes and ends with "/".
for program in decktag decktag-dict; do
  if complete -p "$program" | grep -q -- '-o filenames'; then
    echo "ok: $program completes file names"
  else
    echo "FAILED: $program is completed without -o filenames: $(complete -p "$program")"
    failed=1
  fi
done
exit "$failed"
