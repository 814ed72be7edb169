#!/bin/sh
# Installs the Debian packages the module builds and tests with, and fetches
# the Debian sources the phone build compiles in (apt-get source, into
# third_party/debian); does nothing when all of them are there. Run as root
# or with sudo available.
set -eu
cd "$(dirname "$0")/.."

# The phone's CPUs, whose libraries the cross builds link (Debian multiarch);
# their tests draw with Mesa's EGL and link GoogleTest built from
# googletest's source.
FOREIGN_ARCHITECTURES="arm64 armhf"
PACKAGES="cmake ninja-build pkg-config g++ clang libclang-rt-14-dev libbox2d-dev libsdl2-dev libsdl2-image-dev
libsdl2-ttf-dev libopenal-dev libsndfile1-dev libplist-dev libpugixml-dev zlib1g-dev libzip-dev libdeflate-dev libcairo2-dev
lame fonts-dejavu-core xvfb xauth libgtest-dev libgmock-dev googletest libbenchmark-dev
openjdk-17-jdk-headless libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libstb-dev
libfreetype-dev android-libnativehelper-dev libc++-dev libc++abi-dev libepoxy-dev
dpkg-dev g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user
zlib1g-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
zlib1g-dev:armhf libgles-dev:armhf libegl-dev:armhf libegl-mesa0:armhf libgl1-mesa-dri:armhf"
# Built into the phone build from source (third_party/CMakeLists.txt).
SOURCES="box2d pugixml libplist libzip libdeflate freetype openal-soft libsndfile mpg123 lame"
SOURCES_DIR=third_party/debian
# A deb-src entry for each archive the machine installs from.
DEB_SRC_LIST=/etc/apt/sources.list.d/footyplay-deb-src.sources

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

update=""
for architecture in $FOREIGN_ARCHITECTURES; do
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        echo "setup: adding the architecture $architecture" >&2
        $as_root dpkg --add-architecture "$architecture"
        update=yes
    fi
done

missing_sources=""
for source in $SOURCES; do
    if ! ls -d "$SOURCES_DIR/$source"-[0-9]*/ >/dev/null 2>&1; then
        missing_sources="$missing_sources $source"
    fi
done
if [ -n "$missing_sources" ] && [ ! -e "$DEB_SRC_LIST" ]; then
    echo "setup: adding deb-src entries ($DEB_SRC_LIST)" >&2
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /'
    fi | $as_root tee "$DEB_SRC_LIST" >/dev/null
    update=yes
fi

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ] || [ -n "$update" ]; then
    $as_root apt-get update
fi
if [ -n "$missing" ]; then
    echo "setup: installing$missing" >&2
    # shellcheck disable=SC2086
    $as_root apt-get install -y --no-install-recommends $missing
fi
if [ -n "$missing_sources" ]; then
    echo "setup: fetching the Debian sources of$missing_sources into $SOURCES_DIR" >&2
    mkdir -p "$SOURCES_DIR"
    # shellcheck disable=SC2086
    (cd "$SOURCES_DIR" && apt-get source --only-source $missing_sources)
fi
