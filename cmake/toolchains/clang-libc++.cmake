# clang with LLVM's C++ library (libc++), as the Android NDK builds: for this
# machine's CPU. cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/clang-libc++.cmake
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-stdlib=libc++")
endforeach()
