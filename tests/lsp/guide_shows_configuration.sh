#!/usr/bin/env bash
# The user's guide shows the editors' configurations exactly as the
# editor tests use them: every line of each file stands in the guide,
# escaped as roff writes it.
#
#   guide_shows_configuration.sh GUIDE CONFIG...
set -euo pipefail
guide=$1
shift
status=0
for config in "$@"; do
  while IFS= read -r line; do
    escaped=$(printf '%s' "$line" | sed -e 's/\\/\\e/g' -e 's/-/\\-/g')
    if ! grep -qxF -- "$escaped" "$guide"; then
      echo "FAILED: the guide lacks this line of $(basename "$config"): $line"
      status=1
    fi
  done < "$config"
done
exit $status
