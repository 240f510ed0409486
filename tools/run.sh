#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. The program reads its data
# from "../data/" and writes its log files to its working folder, so it runs from run/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j "$(nproc)" --target volandros

mkdir -p "$root/run"
cd "$root/run"
exec "$root/build/bin/volandros" "$@"
