#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite under a virtual
# X display: the unit and window tests built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target of the same build for a short bounded
# time. Of the ordinary gcc build only the program and the benchmarks are built here, so
# they are known to compile with the compiler tools/run.sh uses; its tests are the same
# sources the sanitizer build already ran.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/setup.sh"

cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DENG_FUZZ=ON -DENG_SANITIZE_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-fuzz" -j "$jobs"

shopt -s nullglob
gcc_targets=(volandros)
for bench in "$root"/bench/*_bench.cpp; do
  gcc_targets+=("$(basename "$bench" .cpp)")
done
shopt -u nullglob
cmake -S "$root" -B "$root/build" -G Ninja -DENG_FUZZ_BINARY_DIR=
cmake --build "$root/build" -j "$jobs" --target "${gcc_targets[@]}"

export ALSOFT_DRIVERS=null
# Every shader compile is real: Mesa's disk cache would hide compiler messages on a rerun.
export MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
cd "$root/build-fuzz"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs"
