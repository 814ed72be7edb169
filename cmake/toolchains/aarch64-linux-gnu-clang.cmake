# arm64 with clang, as the NDK compiles (its C++ library here is the cross
# libstdc++: Debian's arm64 libc++ cannot be installed beside this machine's).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FOOTY_TRIPLE aarch64-linux-gnu)
set(FOOTY_QEMU qemu-aarch64)
set(FOOTY_CROSS_CLANG ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
