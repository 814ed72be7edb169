#!/bin/sh
# Sets up (installs what is missing, configures, builds) and runs the desktop
# player with the given arguments, e.g. `tools/play.sh --loading` or
# `tools/play.sh goFreeKickGoal --headless --seed 1`. BUILD_DIR and CMAKE_ARGS
# choose another build. Build output goes to standard error, so standard
# output carries the host log alone.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
tools/setup.sh >&2
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS:-} >&2
cmake --build "$BUILD_DIR" --target footy-play -j "$(nproc)" >&2
exec "$BUILD_DIR/player/footy-play" "$@"
