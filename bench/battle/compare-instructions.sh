#!/usr/bin/env bash
# Instructions per battle frame (update only, and update + software render) against the bare
# SDL program of bench/gfx (300 sprites), all counted by callgrind. Each program runs LOW and
# HIGH rounds (18 frames a round for the battle, frames for bare SDL); the difference gives the
# cost of one frame, so start-up drops out.
# Usage: bench/battle/compare-instructions.sh [build-dir] [LOW] [HIGH]
set -euo pipefail
build="${1:-build/battle}"
low="${2:-2}"
high="${3:-6}"
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
battle="$build/bench/battle/tessary_battle_frames"
bare="$build/bench/gfx/tessary_gfx_bare_sdl"
[ -x "$battle" ] && [ -x "$bare" ] || { echo "build tessary_battle_frames and tessary_gfx_bare_sdl first" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

count() {  # name n program [args...] -> total instructions
  local name="$1" n="$2" prog="$3"
  shift 3
  valgrind --tool=callgrind --callgrind-out-file="$tmp/$name.$n" "$prog" "$n" "$@" >/dev/null 2>&1
  awk '/^(summary|totals):/ {print $2; exit}' "$tmp/$name.$n"
}

frames=18
bare_ir=$(( ($(count bare $((high * frames)) "$bare") - $(count bare $((low * frames)) "$bare")) / ((high - low) * frames) ))
update_ir=$(( ($(count update "$high" "$battle") - $(count update "$low" "$battle")) / ((high - low) * frames) ))
render_ir=$(( ($(count render "$high" "$battle" render) - $(count render "$low" "$battle" render)) / ((high - low) * frames) ))
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo "| program | instructions per frame | ratio to bare SDL |"
echo "|---|---:|---:|"
echo "| bare SDL, 300 sprites (bench/gfx) | $bare_ir | 1.000 |"
echo "| battle frame, update only | $update_ir | $(ratio "$update_ir" "$bare_ir") |"
echo "| battle frame, update + software render | $render_ir | $(ratio "$render_ir" "$bare_ir") |"
