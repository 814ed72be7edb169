# arm64 (the CPU of arm64-v8a phones) with Debian's cross gcc:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DFOOTY_PLATFORM=phone
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FOOTY_TRIPLE aarch64-linux-gnu)
set(FOOTY_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
