#!/usr/bin/env bash
# The programs open libcurl at run time: none of them may have it among the libraries the
# dynamic loader maps at start (its chain of dependencies costs milliseconds of every start).
set -euo pipefail
# The list of libraries the loader maps: ldd, or in a cross build the target's own dynamic loader
# under the emulator (TESSARY_LIST_LIBRARIES, e.g. "qemu-aarch64-static ... ld-linux-aarch64.so.1 --list").
read -r -a list_libraries <<<"${TESSARY_LIST_LIBRARIES:-ldd}"
for program in "$@"; do
  needed="$(readelf -d "$program" | grep NEEDED)" || { echo "$program: no NEEDED entries read"; exit 1; }
  grep -q 'libSDL2' <<<"$needed" || { echo "$program: readelf output not understood:"; echo "$needed"; exit 1; }
  if grep -qi 'libcurl' <<<"$needed"; then
    echo "$program links libcurl:"; grep -i libcurl <<<"$needed"; exit 1
  fi
  mapped="$("${list_libraries[@]}" "$program")" || { echo "$program: ${list_libraries[*]} failed"; exit 1; }
  grep -q 'libSDL2' <<<"$mapped" || { echo "$program: library list not understood:"; echo "$mapped"; exit 1; }
  if grep -qi 'libcurl' <<<"$mapped"; then
    echo "$program maps libcurl at start:"; grep -i libcurl <<<"$mapped"; exit 1
  fi
done
echo "no libcurl at start: $*"
