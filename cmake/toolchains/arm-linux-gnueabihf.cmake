# armv7 (the CPU of armeabi-v7a phones; Debian's ABI passes floats in VFP
# registers, where Android's passes them as on softfp) with
# Debian's cross gcc:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake -DFOOTY_PLATFORM=phone
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(FOOTY_TRIPLE arm-linux-gnueabihf)
set(FOOTY_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
