#!/usr/bin/env bash
# The programs open libcurl, SDL_mixer and OpenSSL at run time and use fmt header-only: none of
# them may be among the libraries the dynamic loader maps at start (their chains of dependencies
# and symbol bindings cost milliseconds of every start, before the first frame).
set -euo pipefail
# The list of libraries the loader maps: ldd, or in a cross build the target's own dynamic loader
# under the emulator (TESSARY_LIST_LIBRARIES, e.g. "qemu-aarch64-static ... ld-linux-aarch64.so.1 --list").
read -r -a list_libraries <<<"${TESSARY_LIST_LIBRARIES:-ldd}"
late='libcurl|libSDL2_mixer|libssl|libcrypto|libfmt'
for program in "$@"; do
  needed="$(readelf -d "$program" | grep NEEDED)" || { echo "$program: no NEEDED entries read"; exit 1; }
  grep -q 'libSDL2' <<<"$needed" || { echo "$program: readelf output not understood:"; echo "$needed"; exit 1; }
  if grep -qiE "$late" <<<"$needed"; then
    echo "$program links a library it should open at run time:"; grep -iE "$late" <<<"$needed"; exit 1
  fi
  mapped="$("${list_libraries[@]}" "$program")" || { echo "$program: ${list_libraries[*]} failed"; exit 1; }
  grep -q 'libSDL2' <<<"$mapped" || { echo "$program: library list not understood:"; echo "$mapped"; exit 1; }
  if grep -qiE "$late" <<<"$mapped"; then
    echo "$program maps at start a library it should open at run time:"; grep -iE "$late" <<<"$mapped"; exit 1
  fi
done
echo "no libcurl, SDL_mixer, OpenSSL or fmt at start: $*"
