#!/usr/bin/env bash
# Checks that the data generator gives the same bytes on every run.
#   check_deterministic.sh GENERATOR [DATA_ROOT]
# With DATA_ROOT (a data root the build assembled with the same generator), the generator runs
# once into a fresh folder and every file it writes must equal that root's file of the same
# name; without it, the generator runs twice into fresh folders and both must hold the same
# bytes.
set -euo pipefail
gen=$1
root=${2:-}
# The libraries' own caches look like leaks to the sanitizer build; the generator exits at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work/a"
if [[ -z "$root" ]]; then
  "$gen" "$work/b"
  if ! diff -r "$work/a" "$work/b" >/dev/null; then
    echo "datagen output differs between two runs:"
    diff -rq "$work/a" "$work/b" | head -20
    exit 1
  fi
  echo "datagen: $(find "$work/a" -type f | wc -l) files, identical on two runs"
  exit 0
fi

count=0
differ=()
while IFS= read -r -d '' file; do
  relative=${file#"$work/a/"}
  count=$((count + 1))
  if ! cmp -s "$file" "$root/$relative"; then
    differ+=("$relative")
  fi
done < <(find "$work/a" -type f -print0 | sort -z)
if (( count == 0 )); then
  echo "datagen wrote no files"
  exit 1
fi
if (( ${#differ[@]} > 0 )); then
  echo "datagen output differs from the assembled data root $root in ${#differ[@]} files:"
  printf '  %s\n' "${differ[@]:0:20}"
  exit 1
fi
echo "datagen: $count files, identical to the assembled data root"
