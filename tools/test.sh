#!/bin/sh
# Sets up (installs what is missing, configures, builds) and runs the whole
# test suite. BUILD_DIR and CMAKE_ARGS choose another build, e.g. the
# sanitizer build of .ci/run; JOBS caps the parallel jobs (default: all cores).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
tools/setup.sh
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 -j "$JOBS"
