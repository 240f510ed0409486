#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite under a virtual
# X display: the unit and window tests built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, every benchmark of the same build for one short run, and then
# every fuzz target of the same build for a short bounded time. Of the gcc build only the
# program and the data generator are built, in build-check/ without optimisation, so they are
# known to compile with the compiler tools/run.sh uses (whose optimised build/ is left alone);
# their tests and benchmarks are the same sources the sanitizer build already built and ran.
# Both builds compile their files in batches (ENG_UNITY, cmake/EngUnity.cmake): each batch parses
# the headers its files share once, about a third of the compile time of one file at a time.
# Compilers go through ccache when it is installed (tools/setup.sh installs it): a clean clone
# on a machine that built the project before compiles little.
# Each phase says how long it took.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

started=$SECONDS
phase_started=$SECONDS
phase() {
  echo "test.sh: $1 took $((SECONDS - phase_started)) s"
  phase_started=$SECONDS
}

bash "$root/tools/setup.sh"
phase "packages"

cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DENG_FUZZ=ON -DENG_SANITIZE_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENG_UNITY=ON
cmake --build "$root/build-fuzz" -j "$jobs"
phase "sanitizer build (build-fuzz/)"

# Built only to be known to compile and link: no optimisation and no debug information, and the
# data root (which the program's signature table is computed from) taken from build-fuzz/.
cmake -S "$root" -B "$root/build-check" -G Ninja -DENG_FUZZ_BINARY_DIR= -DENG_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
  -DENG_DATA_FROM_BUILD="$root/build-fuzz" -DENG_UNITY=ON
cmake --build "$root/build-check" -j "$jobs" --target volandros datagen
phase "gcc build of the program and the generator (build-check/)"

export ALSOFT_DRIVERS=null
# Every shader compile is real: Mesa's disk cache would hide compiler messages on a rerun.
export MESA_SHADER_CACHE_DISABLE=true MESA_GLSL_CACHE_DISABLE=true
cd "$root/build-fuzz"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" -LE fuzz || status=$?
phase "unit and window tests, benchmarks"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" -L fuzz || status=$?
phase "fuzz runs"
echo "test.sh: everything took $((SECONDS - started)) s"
exit "$status"
