# Checks the phone module as a phone loads it: it needs only libraries a
# phone has (OpenGL ES 2.0 among them, and no SDL), it is hardened (stack
# protector, fortified calls, read-only relocations bound at load, 16 KB
# aligned segments), and it is stripped with its debug information in
# MODULE.debug beside it. Built for Android it plays its sound through
# OpenSL ES (libOpenSLES.so), which no other build may need.
# -DMODULE=<the shared library> -DSYSTEM_NAME=<the build's CMAKE_SYSTEM_NAME>
# [-DOBJDUMP=<the target's objdump>] [-DNM=<the target's nm>]
if(NOT OBJDUMP)
    find_program(OBJDUMP objdump REQUIRED)
endif()
if(NOT NM)
    find_program(NM nm REQUIRED)
endif()

# `tool` run on `file` with `options`, its output in `out`.
function(read_elf out tool file)
    execute_process(COMMAND ${tool} ${ARGN} ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${tool} cannot read ${file}")
    endif()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# Fails with `fault` unless `listing` matches `pattern`; refuse_match, when it does.
function(require_match listing pattern fault)
    if(NOT listing MATCHES "${pattern}")
        message(FATAL_ERROR "${fault}")
    endif()
endfunction()
function(refuse_match listing pattern fault)
    if(listing MATCHES "${pattern}")
        message(FATAL_ERROR "${fault}")
    endif()
endfunction()

read_elf(headers ${OBJDUMP} ${MODULE} -p)
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
message("${MODULE} needs:\n${needed}")
refuse_match("${needed}" "SDL" "the phone module links an SDL library")
require_match("${needed}" "libGLESv2" "the phone module does not link OpenGL ES 2.0")
# What a phone has: its C library (with the math and loader libraries and,
# on the Linux stand-in, the dynamic loader), its log, EGL and GL ES, zlib,
# and on Android its audio output. The C++ runtime is linked in: no phone
# has the toolchain's.
set(phone_libraries "libc|libm|libdl|liblog|libEGL|libGLESv2|libz|ld-linux[-a-z0-9_]*")
if(SYSTEM_NAME STREQUAL "Android")
    require_match("${needed}" "libOpenSLES\\.so" "the phone module built for Android does not link OpenSL ES, its sound output")
    string(APPEND phone_libraries "|libOpenSLES")
endif()
set(phone_libraries "^(${phone_libraries})\\.so")
set(cxx_runtimes "^(libstdc\\+\\+|libc\\+\\+|libc\\+\\+_shared|libc\\+\\+abi|libunwind|libgcc_s)\\.so")
foreach(line IN LISTS needed)
    string(REGEX REPLACE "^NEEDED +" "" library "${line}")
    if(library MATCHES "${cxx_runtimes}")
        message(FATAL_ERROR "the phone module loads its C++ runtime (${library}); a phone build links it in "
            "(-static-libstdc++ -static-libgcc, the NDK's c++_static)")
    endif()
    if(NOT library MATCHES "${phone_libraries}")
        message(FATAL_ERROR "the phone module needs ${library}, which a phone does not have")
    endif()
endforeach()

# Bound at load: DT_FLAGS has DF_BIND_NOW (0x8) or DT_FLAGS_1 has DF_1_NOW (0x1).
set(bound_now OFF)
foreach(entry "FLAGS;8" "FLAGS_1;1")
    list(GET entry 0 tag)
    list(GET entry 1 bit)
    if(headers MATCHES "\n +${tag} +(0x[0-9a-f]+)")
        math(EXPR set_bit "${CMAKE_MATCH_1} & ${bit}")
        if(set_bit)
            set(bound_now ON)
        endif()
    endif()
endforeach()
if(NOT bound_now)
    message(FATAL_ERROR "the phone module's relocations are not bound at load (-z now)")
endif()
require_match("${headers}" "RELRO off" "the phone module has no read-only relocations segment (-z relro)")
string(REGEX MATCHALL "LOAD off[^\n]+" segments "${headers}")
foreach(segment IN LISTS segments)
    if(NOT segment MATCHES "align 2\\*\\*(1[4-9])$")
        message(FATAL_ERROR "a segment of the phone module is aligned below 16 KB: ${segment}")
    endif()
endforeach()

read_elf(undefined ${NM} ${MODULE} -D --undefined-only)
require_match("${undefined}" "__stack_chk_fail" "the phone module is built without the stack protector")
require_match("${undefined}" "__[a-z0-9]+_chk(@|\n)" "the phone module calls no fortified function (_FORTIFY_SOURCE)")

read_elf(sections ${OBJDUMP} ${MODULE} -h)
refuse_match("${sections}" " \\.debug_info | \\.symtab " "the phone module is not stripped")
require_match("${sections}" " \\.gnu_debuglink " "the phone module names no debug file")
read_elf(debug_sections ${OBJDUMP} ${MODULE}.debug -h)
require_match("${debug_sections}" " \\.debug_info " "${MODULE}.debug holds no debug information")
