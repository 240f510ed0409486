#!/usr/bin/env bash
# Runs the data generator twice into fresh folders and fails unless both hold the same bytes.
set -euo pipefail
gen=$1
# The libraries' own caches look like leaks to the sanitizer build; the generator exits at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work/a"
"$gen" "$work/b"
if ! diff -r "$work/a" "$work/b" >/dev/null; then
  echo "datagen output differs between two runs:"
  diff -rq "$work/a" "$work/b" | head -20
  exit 1
fi
echo "datagen: $(find "$work/a" -type f | wc -l) files, identical on two runs"
