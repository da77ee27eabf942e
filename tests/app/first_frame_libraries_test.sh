#!/usr/bin/env bash
# The libraries the game opens at run time (SDL_mixer, libcurl, OpenSSL) are not opened before
# the first frame: a one-frame run opens none of them. From the second frame on they are opened
# on workers, so a three-frame run has opened SDL_mixer and libcurl (with OpenSSL) without any
# sound played or request sent. The dynamic loader's own report (LD_DEBUG=files) names every
# library it maps, at start or later.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mapped() {
  LD_DEBUG=files "$game" --headless --frames "$1" --data-dir "$data/$1" 2>&1 >/dev/null |
    grep -oE 'file=[^ ]+ \[[0-9]+\];' | sed -E 's/^file=([^ ]+) .*/\1/' | sort -u || true
}
first="$(mapped 1)"
grep -q 'libSDL2' <<<"$first" || { echo "the loader's report was not understood:"; echo "$first"; exit 1; }
if grep -qE 'libSDL2_mixer|libcurl|libssl|libcrypto' <<<"$first"; then
  echo "a one-frame run opened a library meant for later frames:"; echo "$first"; exit 1
fi
later="$(mapped 3)"
for lib in libSDL2_mixer-2.0.so libcurl.so libssl.so; do
  grep -q "$lib" <<<"$later" || { echo "a three-frame run did not open $lib; it opened:"; echo "$later"; exit 1; }
done
echo "first frame opens none of SDL_mixer, libcurl, OpenSSL; the second frame's workers open them"
