#!/usr/bin/env bash
# Runs check_layers.sh over small trees made here, one a case: what it must answer (exit status
# and a line of its output) for a clean tree, an upward include, the same include kept by the
# list, a list line the code no longer has, a folder outside the layers, a circle of files within
# a folder and one through a kept upward include.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case <name> <expected status> <expected output line> <list line or -> <file:include>...
case_() {
  local name=$1 status=$2 line=$3 kept=$4
  shift 4
  local tree=$work/$name
  mkdir -p "$tree"
  local pair file include
  for pair in "$@"; do
    file=${pair%%:*}
    include=${pair#*:}
    mkdir -p "$tree/$(dirname "$file")"
    touch "$tree/$file"
    [[ -n $include ]] && printf '#include "%s"\n' "$include" >>"$tree/$file"
  done
  if [[ $kept == - ]]; then : >"$tree/kept.txt"; else printf '# reason\n%s\n' "$kept" >"$tree/kept.txt"; fi
  local out got
  out=$(bash "$here/check_layers.sh" "$tree" "$tree/kept.txt" 2>&1)
  got=$?
  if [[ $got -ne $status ]] || ! grep -qxF -- "$line" <<<"$out"; then
    echo "FAIL $name: expected status $status and the line"
    echo "  $line"
    echo "got status $got and:"
    sed 's/^/  /' <<<"$out"
    failures=$((failures + 1))
  fi
}

case_ clean 0 "  hud       -> framework    1" - \
  game/framework/A.h: game/hud/B.cpp:game/framework/A.h
case_ upward 1 "upward include: game/framework/A.cpp -> game/hud/B.h" - \
  game/framework/A.cpp:game/hud/B.h game/hud/B.h:
case_ kept 0 "1 upward includes kept by design, 0 not allowed; 0 folders without a layer" \
  "game/framework/A.cpp game/hud/B.h" game/framework/A.cpp:game/hud/B.h game/hud/B.h:
case_ stale 1 "kept upward include no longer in the code (remove it from the list): game/framework/A.cpp -> game/hud/B.h" \
  "game/framework/A.cpp game/hud/B.h" game/framework/A.cpp: game/hud/B.h:
case_ unlayered 1 "folder without a layer: game/misc (game/misc/C.cpp)" - \
  game/misc/C.cpp:game/framework/A.h game/framework/A.h:
case_ circle 0 "circle within a folder (2: game/hud/C game/hud/B )" - \
  game/hud/B.cpp:game/hud/C.h game/hud/C.cpp:game/hud/B.h game/hud/B.h: game/hud/C.h:
case_ across 0 "0 circles of files within a folder; 2 files on circles through all includes" \
  "game/framework/A.cpp game/hud/B.h" game/framework/A.cpp:game/hud/B.h game/hud/B.cpp:game/framework/A.h \
  game/framework/A.h: game/hud/B.h:

echo "$((7 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
