# Every header compiled on its own, so that one which leans on what its
# includer happened to include first, or reaches a folder its layer may not
# use, fails the build at that header.
#
#   footy_headers_alone(NAME INSIDE|USING TARGET HEADERS file...)
#
# makes the object library NAME (built with everything), one source a header
# holding nothing but its include. INSIDE compiles them as TARGET's own
# sources (its include paths, definitions, options and libraries); USING as a
# user of TARGET sees them: with only what TARGET shows its users, for a
# library's public headers. A file without `#pragma once` is a list meant to
# be included again under a macro of the includer's (as the entry point
# names the build makes), not a header, and is left out.
function(footy_headers_alone name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INSIDE;USING" "HEADERS")
    if(NOT arg_HEADERS)
        return()
    endif()
    set(sources)
    foreach(header IN LISTS arg_HEADERS)
        file(STRINGS ${header} once REGEX "^#pragma once")
        if(NOT once)
            continue()
        endif()
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
        set(source ${CMAKE_BINARY_DIR}/headers_alone/${relative}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
        list(APPEND sources ${source})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${name} OBJECT ${sources})
    if(arg_USING)
        target_link_libraries(${name} PRIVATE ${arg_USING})
    else()
        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
            set_property(TARGET ${name} APPEND PROPERTY ${property} $<TARGET_PROPERTY:${arg_INSIDE},${property}>)
        endforeach()
        target_link_libraries(${name} PRIVATE $<TARGET_PROPERTY:${arg_INSIDE},LINK_LIBRARIES>)
    endif()
endfunction()
