#!/usr/bin/env bash
# The programs open libcurl at run time: none of them may have it among the libraries the
# dynamic loader maps at start (its chain of dependencies costs milliseconds of every start).
set -euo pipefail
for program in "$@"; do
  needed="$(readelf -d "$program" | grep NEEDED)" || { echo "$program: no NEEDED entries read"; exit 1; }
  grep -q 'libSDL2' <<<"$needed" || { echo "$program: readelf output not understood:"; echo "$needed"; exit 1; }
  if grep -qi 'libcurl' <<<"$needed"; then
    echo "$program links libcurl:"; grep -i libcurl <<<"$needed"; exit 1
  fi
  if ldd "$program" | grep -qi 'libcurl'; then
    echo "$program maps libcurl at start:"; ldd "$program" | grep -i libcurl; exit 1
  fi
done
echo "no libcurl at start: $*"
