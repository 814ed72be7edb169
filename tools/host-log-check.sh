#!/bin/sh
# Records or compares the host log of every entry point of `footy-play --list`,
# each played headless with its demo script and --seed 7: once with the
# default host profile and once with every host profile of the pack's demo
# folder (demo/*.host.plist). One file per run, ENTRY.log or
# ENTRY.PROFILE.log, holding the host log followed by a line with the exit
# status.
#
#   tools/host-log-check.sh record DIR    write the logs into DIR
#   tools/host-log-check.sh compare DIR   play again and compare with DIR;
#                                         exit 1 on any difference
#
# A third argument, an app package (the build's demo.apk), makes every run
# read its resources from it first (--resources PACKAGE): logs recorded from
# the folder pack and compared from the package show they play alike.
#
# BUILD_DIR chooses another build (default build); the player must be built.
# RUNNER runs it through an emulator: for a cross-built player,
# RUNNER="qemu-aarch64 -L /usr/aarch64-linux-gnu" (its build folder then
# needs the pack of a native build, e.g. a link build-arm64/pack -> ../build/pack).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PLAYER="$BUILD_DIR/player/footy-play"
DEMO="$BUILD_DIR/pack/demo"

usage() {
    echo "usage: $0 record|compare DIR [PACKAGE]" >&2
    exit 2
}
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
mode=$1
dir=$2
package=${3:-}
[ -z "$package" ] || [ -f "$package" ] || { echo "$0: no app package $package" >&2; exit 2; }
case "$mode" in record | compare) ;; *) usage ;; esac
[ -x "$PLAYER" ] || { echo "$0: no player at $PLAYER (build it first)" >&2; exit 2; }

if [ "$mode" = compare ]; then
    [ -d "$dir" ] || { echo "$0: no recorded logs in $dir" >&2; exit 2; }
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
else
    mkdir -p "$dir"
    out=$dir
fi

# play NAME ENTRY [--host FILE]: one run into $out/NAME.log
play() {
    name=$1
    shift
    status=0
    if [ -n "$package" ]; then
        set -- "$@" --resources "$package"
    fi
    # shellcheck disable=SC2086
    ${RUNNER:-} "$PLAYER" "$@" --headless --seed 7 >"$out/$name.log" 2>/dev/null || status=$?
    echo "exit status $status" >>"$out/$name.log"
}

# Each line of --list starts with the entry point's name and a colon.
# shellcheck disable=SC2086
${RUNNER:-} "$PLAYER" --list | cut -d: -f1 >"$out/entry-points.txt"
while read -r entry; do
    play "$entry" "$entry"
    for profile in "$DEMO"/*.host.plist; do
        [ -e "$profile" ] || continue
        play "$entry.$(basename "$profile" .host.plist)" "$entry" --host "$profile"
    done
done <"$out/entry-points.txt"

if [ "$mode" = record ]; then
    echo "recorded $(ls "$dir" | wc -l) files in $dir"
    exit 0
fi
if diff -r "$dir" "$out" >&2; then
    echo "host logs identical to $dir ($(ls "$dir" | wc -l) files)"
else
    echo "$0: host logs differ from $dir" >&2
    exit 1
fi
