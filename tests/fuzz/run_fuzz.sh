#!/usr/bin/env bash
# Replays a fuzz target's seed corpus, then fuzzes it for a bounded time in a scratch folder.
# usage: run_fuzz.sh TARGET SEED_DIR SECONDS
set -euo pipefail
target=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p corpus
if [[ -d "$seeds" ]] && compgen -G "$seeds/*" >/dev/null; then
  "$target" -runs=0 "$seeds"
fi
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  corpus $( [[ -d "$seeds" ]] && echo "$seeds" )
