# armv7 with clang, as the NDK compiles (with the cross libstdc++, as the
# arm64 clang file says).
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(FOOTY_TRIPLE arm-linux-gnueabihf)
set(FOOTY_QEMU qemu-arm)
set(FOOTY_CROSS_CLANG ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
