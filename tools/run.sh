#!/usr/bin/env bash
# Installs what is missing, builds the program and its data root, and starts it. The program
# reads its data from "../data/" and writes its log files to its working folder, so it runs
# from build/run/, beside the assembled data root build/data/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j "$(nproc)" --target volandros data_root

mkdir -p "$root/build/run"
cd "$root/build/run"
exec "$root/build/bin/volandros" "$@"
