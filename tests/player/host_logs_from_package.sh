#!/bin/sh
# Every entry point's demo, with each of the pack's host profiles, played from
# the build's app package gives the host log it gives from the folder pack,
# byte for byte. BUILD_DIR names the build (absolute).
set -eu
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
tools=$(dirname "$0")/../../tools
"$tools/host-log-check.sh" record "$logs/folder" >/dev/null
"$tools/host-log-check.sh" compare "$logs/folder" "$BUILD_DIR/demo.apk"
