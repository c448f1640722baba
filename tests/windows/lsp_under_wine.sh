#!/usr/bin/env bash
# decktag-lsp.exe under Wine and the POSIX build's decktag-lsp answer the
# same exchange of messages on the sample deck with the same messages,
# byte for byte once each deck's URI is set aside, and the same exit
# status.
#
#   lsp_under_wine.sh WINE_RUN WINE_PREFIX WINDOWS_BUILD POSIX_BUILD SOURCE_DIR
set -euo pipefail
wine_run=$1
prefix=$2
windows_build=$3
posix_build=$4
source_dir=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in posix windows; do
  mkdir "$work/$side"
  cp "$posix_build/sample/SAMPLE.DCK" "$posix_build/sample/VELTRA.FND" "$work/$side/"
done
posix_uri="file://$work/posix/SAMPLE.DCK"
# Wine's drive Z: is the root directory.
windows_uri="file:///Z:$work/windows/SAMPLE.DCK"
exchange=$source_dir/tests/lsp/exchange.pl
perl "$exchange" "$work/posix/SAMPLE.DCK" "$posix_uri" >"$work/posix.in"
perl "$exchange" "$work/windows/SAMPLE.DCK" "$windows_uri" >"$work/windows.in"

set +e
(cd "$work/posix" && "$posix_build/src/lsp/decktag-lsp" <"$work/posix.in" >"$work/posix.out")
posix_status=$?
(cd "$work/windows" && "$wine_run" "$prefix" "$windows_build/src/lsp/decktag-lsp.exe" \
   <"$work/windows.in" >"$work/windows.out")
windows_status=$?
set -e

# The URIs differ, and with them each message's Content-Length: the
# messages are compared with the URI set aside and framed anew.
unframe() {
  perl -e '
    my ($file, $uri) = @ARGV;
    open my $f, "<:raw", $file or die "$file: $!\n";
    my $all = do { local $/; <$f> };
    while ($all =~ s/^Content-Length: (\d+)\r\n\r\n//) {
      my $message = substr($all, 0, $1, "");
      $message =~ s/\Q$uri\E/DECK/g;
      print "$message\n";
    }
    die "unframed bytes left\n" if length $all;
  ' "$@"
}
unframe "$work/posix.out" "$posix_uri" >"$work/posix.messages"
unframe "$work/windows.out" "$windows_uri" >"$work/windows.messages"
messages=$(wc -l <"$work/posix.messages")
if [ "$messages" -lt 10 ]; then
  echo "FAILED: the POSIX server sent only $messages messages" >&2
  exit 1
fi
if ! diff "$work/posix.messages" "$work/windows.messages" >"$work/diff"; then
  echo "FAILED: the messages differ:" >&2
  head -c 4000 "$work/diff" >&2
  exit 1
fi
if [ "$posix_status" != 0 ] || [ "$windows_status" != 0 ]; then
  echo "FAILED: exit status: POSIX $posix_status, Windows $windows_status" >&2
  exit 1
fi
echo "ok: $messages messages alike, exit status 0"
