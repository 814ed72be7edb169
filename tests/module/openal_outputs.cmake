# Holds the phone build's OpenAL Soft to its outputs: built for Android it
# plays through OpenSL ES and nothing else, and a sysroot without OpenSL ES
# fails the configure; built for anything else it has none but the null
# output and the loopback device it always has. The choice is read as
# OpenAL Soft's own build file offers its outputs, and the configured
# build's config.h shows what this build took.
# -DOUTPUTS=<third_party/openal_outputs.cmake> -DOPENAL_SOURCE=<its unpacked
# source> -DCONFIG_HEADER=<the build's OpenAL config.h> -DSYSTEM_NAME=<the
# build's CMAKE_SYSTEM_NAME>
cmake_minimum_required(VERSION 3.25)
include(${OUTPUTS})

# Every output and requirement the source's build file offers: each must be
# chosen here, and each chosen here must be one it offers.
file(READ ${OPENAL_SOURCE}/CMakeLists.txt build_file)
string(REGEX MATCHALL "OPTION\\(ALSOFT_BACKEND_[A-Z0-9_]+" offered "${build_file}")
list(TRANSFORM offered REPLACE "^OPTION\\(ALSOFT_BACKEND_" "")
list(SORT offered)
set(named ${FOOTY_OPENAL_OUTPUTS})
list(SORT named)
if(NOT offered STREQUAL named)
    message(FATAL_ERROR "OpenAL Soft offers the outputs ${offered}; openal_outputs.cmake sets ${named}")
endif()
if(NOT build_file MATCHES "OPTION\\(ALSOFT_REQUIRE_OPENSL")
    message(FATAL_ERROR "OpenAL Soft's build file offers no ALSOFT_REQUIRE_OPENSL")
endif()

# The outputs chosen for `system`, and "required OPENSL" when the
# configure is to fail without it.
function(chosen_outputs out system)
    footy_openal_outputs(${system})
    set(on)
    foreach(output IN LISTS FOOTY_OPENAL_OUTPUTS)
        if(ALSOFT_BACKEND_${output})
            list(APPEND on ${output})
        endif()
    endforeach()
    if(ALSOFT_REQUIRE_OPENSL)
        list(APPEND on "required OPENSL")
    endif()
    set(${out} "${on}" PARENT_SCOPE)
endfunction()

# What each system's build takes; any system but Android takes none.
set(expected_Android "OPENSL;required OPENSL")
foreach(system Android Linux ${SYSTEM_NAME})
    chosen_outputs(on ${system})
    if(NOT "${on}" STREQUAL "${expected_${system}}")
        message(FATAL_ERROR "a build for ${system} takes the outputs \"${on}\", not \"${expected_${system}}\"")
    endif()
endforeach()

# What this build's configure made of its choice.
file(READ ${CONFIG_HEADER} config)
chosen_outputs(on ${SYSTEM_NAME})
foreach(output IN LISTS FOOTY_OPENAL_OUTPUTS)
    set(built OFF)
    if(config MATCHES "\n#define HAVE_${output}\n")
        set(built ON)
    endif()
    set(wanted OFF)
    if(output IN_LIST on)
        set(wanted ON)
    endif()
    if(NOT built STREQUAL wanted)
        message(FATAL_ERROR "${CONFIG_HEADER}: the ${output} output is built ${built}, chosen ${wanted}")
    endif()
endforeach()
message("OpenAL Soft of this ${SYSTEM_NAME} build: the null output and the loopback device, and \"${on}\"; "
    "of an Android build: OpenSL ES, required")
