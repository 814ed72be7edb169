# What the cross toolchain files share: Debian's cross compilers for
# FOOTY_TRIPLE (gcc, or clang when FOOTY_CROSS_CLANG is set), the target's
# libraries from Debian's multiarch packages and its C library from the
# cross packages (tools/setup.sh installs both), and qemu-user (FOOTY_QEMU)
# to run what is built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${FOOTY_TRIPLE})
if(FOOTY_CROSS_CLANG)
    set(CMAKE_C_COMPILER clang)
    set(CMAKE_CXX_COMPILER clang++)
    # The assembler too: mpg123's NEON routines are assembly.
    foreach(language C CXX ASM)
        set(CMAKE_${language}_COMPILER_TARGET ${FOOTY_TRIPLE})
    endforeach()
else()
    set(CMAKE_C_COMPILER ${FOOTY_TRIPLE}-gcc)
    set(CMAKE_CXX_COMPILER ${FOOTY_TRIPLE}-g++)
endif()
foreach(tool ar ranlib objcopy objdump strip nm)
    string(TOUPPER ${tool} name)
    set(CMAKE_${name} /usr/bin/${FOOTY_TRIPLE}-${tool})
endforeach()

set(CMAKE_CROSSCOMPILING_EMULATOR ${FOOTY_QEMU} -L /usr/${FOOTY_TRIPLE})
# Programs are this machine's; headers and libraries the target's (its
# multiarch folder) or arch-independent.
set(CMAKE_FIND_ROOT_PATH /usr/${FOOTY_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FOOTY_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
