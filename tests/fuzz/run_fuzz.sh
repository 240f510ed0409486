#!/usr/bin/env bash
# Replays a fuzz target's seed corpus, then fuzzes it for a bounded time in a scratch folder.
# Crash, timeout, leak and out-of-memory inputs are kept in ARTIFACT_DIR (a folder of the
# build, not the scratch folder), named by libFuzzer after their kind and hash; on failure
# their paths are printed, with a hex dump of the short ones, so a failure seen only in a
# log can be reproduced: TARGET ARTIFACT_DIR/crash-...
# usage: run_fuzz.sh TARGET SEED_DIR SECONDS ARTIFACT_DIR
set -uo pipefail
target=$1 seeds=$2 seconds=$3 artifacts=${4:-$PWD/fuzz-artifacts/$(basename "$1")}
max_dump=512

mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p corpus
stamp="$work/.started"
touch "$stamp"

report() {
  local status=$1 found=0
  while IFS= read -r -d '' file; do
    found=1
    local size
    size=$(stat -c %s "$file")
    echo "run_fuzz: kept failing input ($size bytes): $file"
    if (( size <= max_dump )); then
      od -An -v -tx1 "$file" | sed 's/^/run_fuzz:   /'
    fi
  done < <(find "$artifacts" -maxdepth 1 -type f -newer "$stamp" -print0 | sort -z)
  (( found )) || echo "run_fuzz: $target failed with status $status and kept no input"
  exit "$status"
}

opts=(-artifact_prefix="$artifacts/" -timeout=10 -rss_limit_mb=2048)
if [[ -d "$seeds" ]] && compgen -G "$seeds/*" >/dev/null; then
  "$target" "${opts[@]}" -runs=0 "$seeds" || report $?
fi
"$target" "${opts[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  corpus $( [[ -d "$seeds" ]] && echo "$seeds" ) || report $?
