#!/usr/bin/env bash
# Makes the Debian package of a built tree twice, a second apart, with
# SOURCE_DATE_EPOCH unset: the two must be the same bytes, and every
# time they hold (of the archive's members, and of every file of the
# data and control archives) the date of CHANGELOG.md's newest entry,
# at midnight UTC. With SOURCE_DATE_EPOCH set, its time is the one.
#
#   reproducible_package.sh BUILD_DIR CHANGELOG
set -euo pipefail

build=$1
changelog=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Packs into the folder $1; the rest of the arguments go to env.
pack() {
  local folder=$scratch/$1
  shift
  (cd "$build" && env "$@" cpack -G DEB -B "$folder" >"$scratch/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$scratch/cpack.log")"
  debs=("$folder"/decktag_*.deb)
  [ -f "${debs[0]}" ] || fail "cpack made no decktag_*.deb in $folder"
  echo "${debs[0]}"
}

# Every time the package holds, one a line, as seconds since 1970.
times_of() {
  # The members of the ar archive: the time is the third field of each
  # 60-byte header, after 16 bytes of name.
  perl -e '
    open my $f, "<:raw", $ARGV[0] or die; read $f, my $magic, 8;
    while (read($f, my $header, 60) == 60) {
      my $size = substr($header, 48, 10) + 0;
      printf "%d %s\n", substr($header, 16, 12), substr($header, 0, 16) =~ s/ +$//r;
      seek $f, $size + ($size % 2), 1;
    }' "$1"
  local archive
  for archive in --fsys-tarfile --ctrl-tarfile; do
    dpkg-deb "$archive" "$1" |
      perl -e '
        while (read(STDIN, my $header, 512) == 512) {
          my $name = unpack "Z100", $header;
          last if $name eq "";
          my $size = oct(unpack "x124 Z12", $header);
          printf "%d %s\n", oct(unpack "x136 Z12", $header), $name;
          my $blocks = int(($size + 511) / 512);
          read STDIN, my $skip, 512 * $blocks if $blocks;
        }'
  done
}

release_date=$(sed -n 's/^## [^ ]* (\([0-9][0-9-]*\))$/\1/p' "$changelog" | head -n 1)
[ -n "$release_date" ] || fail "no entry \"## VERSION (YYYY-MM-DD)\" in $changelog"
release_time=$(date -u -d "$release_date" +%s)

first=$(pack first -u SOURCE_DATE_EPOCH)
# Made in another second, the package must not tell.
sleep 1.1
second=$(pack second -u SOURCE_DATE_EPOCH)
cmp "$first" "$second" || fail "two packages of the same tree differ"
echo "ok: two packages made a second apart are the same bytes"

check_times() {
  local deb=$1 expected=$2 told
  times_of "$deb" >"$scratch/times"
  [ "$(wc -l <"$scratch/times")" -gt 10 ] || fail "too few times read: $(cat "$scratch/times")"
  told=$(awk -v t="$expected" '$1 != t' "$scratch/times")
  [ -z "$told" ] || fail "times other than $expected in $(basename "$deb"):"$'\n'"$told"
  echo "ok: all $(wc -l <"$scratch/times") times of $(basename "$deb") are $expected"
}
check_times "$first" "$release_time"

given=$(pack given SOURCE_DATE_EPOCH=1234567890)
check_times "$given" 1234567890
