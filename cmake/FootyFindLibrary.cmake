# footy_find_library(NAME HEADER header [HEADER_SUFFIXES dir...]
#                    [LIBRARIES name...] [PKG module])
# Makes the imported target footy::NAME from the header's folder and, when
# LIBRARIES are named, the first of them found: looked up with find_path and
# find_library (so a toolchain's sysroot is searched as it should be), and
# only when they find nothing asked of pkg-config for the module PKG. With no
# LIBRARIES the target carries the headers alone. Fails the configure with
# the library's name when neither finds it.
function(footy_find_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;PKG" "HEADER_SUFFIXES;LIBRARIES")
    set(target footy::${name})
    if(TARGET ${target})
        return()
    endif()
    find_path(FOOTY_${name}_INCLUDE_DIR ${arg_HEADER} PATH_SUFFIXES ${arg_HEADER_SUFFIXES})
    set(found OFF)
    if(FOOTY_${name}_INCLUDE_DIR)
        set(found ON)
    endif()
    if(found AND arg_LIBRARIES)
        find_library(FOOTY_${name}_LIBRARY NAMES ${arg_LIBRARIES})
        if(NOT FOOTY_${name}_LIBRARY)
            set(found OFF)
        endif()
    endif()

    if(found)
        if(arg_LIBRARIES)
            add_library(${target} UNKNOWN IMPORTED GLOBAL)
            set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${FOOTY_${name}_LIBRARY})
        else()
            add_library(${target} INTERFACE IMPORTED GLOBAL)
        endif()
        set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FOOTY_${name}_INCLUDE_DIR})
        return()
    endif()

    if(arg_PKG)
        find_package(PkgConfig QUIET)
    endif()
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(FOOTY_PC_${name} QUIET ${arg_PKG})
    endif()
    if(NOT FOOTY_PC_${name}_FOUND)
        message(FATAL_ERROR "${name}: no ${arg_HEADER} with a library ${arg_LIBRARIES} found, "
            "and pkg-config knows no \"${arg_PKG}\" (tools/setup.sh installs it)")
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${FOOTY_PC_${name}_INCLUDE_DIRS}")
    if(arg_LIBRARIES)
        set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${FOOTY_PC_${name}_LINK_LIBRARIES}")
    endif()
endfunction()
