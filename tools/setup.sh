#!/bin/sh
# Installs the Debian packages the module builds and tests with; does nothing
# when all of them are present. Run as root or with sudo available.
set -eu

PACKAGES="cmake ninja-build pkg-config g++ clang libclang-rt-14-dev libbox2d-dev libsdl2-dev libsdl2-image-dev
libsdl2-ttf-dev libsdl2-mixer-dev libplist-dev libpugixml-dev zlib1g-dev libzip-dev libcairo2-dev
lame fonts-dejavu-core xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev
openjdk-17-jdk-headless libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libstb-dev
libfreetype-dev android-libnativehelper-dev libc++-dev libc++abi-dev libepoxy-dev"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi

echo "setup: installing$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update
# shellcheck disable=SC2086
$as_root apt-get install -y --no-install-recommends $missing
