#!/usr/bin/env bash
# Runs the module-graph check on small trees: it passes a tree that follows its layer file and
# fails, naming the file and the edge, on an upward include, a cycle inside a layer, a module
# that does not link what it includes and a folder the layer file does not list.
set -uo pipefail
python=$1
check=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# file PATH [LINE...]: writes PATH under the tree with the given lines.
file() {
  local path=$root/tree/$1
  shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}

# expect pass|fail NAME [TEXT...]: runs the check; on fail, every TEXT must be in its output.
expect() {
  local want=$1 name=$2
  shift 2
  local out rc
  out=$("$python" "$check" --root "$root/tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL $name: expected to pass, got:"; echo "$out"; failures=$((failures + 1)); return
  fi
  if [ "$want" = fail ] && [ $rc -eq 0 ]; then
    echo "FAIL $name: expected to fail, got:"; echo "$out"; failures=$((failures + 1)); return
  fi
  for text in "$@"; do
    if ! grep -qF -- "$text" <<<"$out"; then
      echo "FAIL $name: output lacks: $text"; echo "$out"; failures=$((failures + 1)); return
    fi
  done
  echo "ok   $name"
}

# low < mid < high; "pair" is one library of two folders; "later" is listed but has no folder.
file scripts/module-layers.txt '# lowest first' low 'mid' 'one+two' 'high later'
file src/low/CMakeLists.txt 'add_library(tessary_low INTERFACE)'
file src/low/include/low/Low.h '#pragma once'
file src/mid/CMakeLists.txt 'target_link_libraries(tessary_mid PUBLIC tessary_low)'
file src/mid/include/mid/Mid.h '#pragma once' '#include "low/Low.h"' '#include <vector>'
file src/mid/Mid.cpp '#include "mid/Mid.h"' '#include "Local.h"'
file src/mid/Local.h '#pragma once'
file src/one/CMakeLists.txt 'target_link_libraries(tessary_one PUBLIC tessary_mid)'
file src/one/include/one/One.h '#pragma once' '#include "two/Two.h"'
file src/two/CMakeLists.txt '# a part of tessary_one'
file src/two/include/two/Two.h '#pragma once' '#include "one/One.h"' '#include "mid/Mid.h"'
file src/high/CMakeLists.txt 'target_link_libraries(tessary_high PUBLIC tessary_mid tessary_one)'
file src/high/High.cpp '#include "mid/Mid.h"' '#include "two/Two.h"'
expect pass "layered tree, a joined pair and a listed folder that does not exist yet"

file src/low/Low.cpp '#include "low/Low.h"' '' '#include "high/High.h"'
file src/high/include/high/High.h '#pragma once'
expect fail "upward include" \
  'src/low/Low.cpp:3: upward include "high/High.h": low (layer 1) -> high (layer 4)'
rm "$root/tree/src/low/Low.cpp"

file src/later/CMakeLists.txt 'target_link_libraries(tessary_later PUBLIC tessary_high)'
file src/later/include/later/Later.h '#pragma once' '#include "high/High.h"'
file src/high/High.cpp '#include "mid/Mid.h"' '#include "later/Later.h"'
expect fail "cycle inside one layer" \
  'cycle: high -> later (src/high/High.cpp:2 "later/Later.h"), later -> high (src/later/include/later/Later.h:2 "high/High.h")'
file src/high/High.cpp '#include "mid/Mid.h"'

file src/high/Uses.cpp '#include "low/Low.h"'
expect fail "a module that does not link what it includes" \
  'src/high/Uses.cpp:1: high includes "low/Low.h" but src/high/CMakeLists.txt does not link tessary_low'
file src/high/CMakeLists.txt 'tessary_link_module_libraries(tessary_high)'
expect pass "a module that links every module below it"

file src/stray/Stray.cpp '#include "low/Low.h"'
expect fail "a folder the layer file does not list" 'src/stray: folder is not in scripts/module-layers.txt'
rm -r "$root/tree/src/stray"

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
