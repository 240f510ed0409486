#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite: the unit and
# window tests under a virtual X display, then every fuzz target for a short bounded time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/setup.sh"

cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DENG_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-fuzz" -j "$jobs"

cmake -S "$root" -B "$root/build" -G Ninja -DENG_FUZZ_BINARY_DIR="$root/build-fuzz"
cmake --build "$root/build" -j "$jobs"

export ALSOFT_DRIVERS=null
cd "$root/build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs"
