#!/usr/bin/env bash
# Instructions per frame of the benchmark scene drawn through our engine against the same 300
# sprites drawn with bare SDL, both counted by callgrind in this one run. Each program runs
# LOW and HIGH frames; the difference divided by (HIGH - LOW) is the cost of one frame, so
# start-up (loading atlases, fonts, the window) drops out.
# Usage: bench/gfx/compare-instructions.sh [build-dir] [LOW] [HIGH]
set -euo pipefail
build="${1:-build/gfx}"
low="${2:-5}"
high="${3:-25}"
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
engine="$build/bench/gfx/tessary_gfx_scene_frames"
bare="$build/bench/gfx/tessary_gfx_bare_sdl"
[ -x "$engine" ] && [ -x "$bare" ] || { echo "build the bench targets first" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

count() {  # name frames program args... -> total instructions
  local name="$1" frames="$2"
  shift 2
  valgrind --tool=callgrind --callgrind-out-file="$tmp/$name.$frames" "$@" "$frames" ${EXTRA:+$EXTRA} >/dev/null 2>&1
  awk '/^(summary|totals):/ {print $2; exit}' "$tmp/$name.$frames"
}
per_frame() {  # name program [extra arg]
  local name="$1" prog="$2"
  local a b
  a=$(count "$name" "$low" "$prog")
  b=$(count "$name" "$high" "$prog")
  echo $(((b - a) / (high - low)))
}

bare_ir=$(per_frame bare "$bare")
sprites_ir=$(EXTRA=notext per_frame engine_sprites "$engine")
full_ir=$(per_frame engine_full "$engine")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo "| program | instructions per frame | ratio to bare SDL |"
echo "|---|---:|---:|"
echo "| bare SDL, 300 sprites | $bare_ir | 1.000 |"
echo "| engine, 300 sprites | $sprites_ir | $(ratio "$sprites_ir" "$bare_ir") |"
echo "| engine, 300 sprites + 50 texts | $full_ir | $(ratio "$full_ir" "$bare_ir") |"
