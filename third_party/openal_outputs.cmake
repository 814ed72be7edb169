# The outputs OpenAL Soft is built with, by the system the build is for
# (CMAKE_SYSTEM_NAME: Android under the NDK's toolchain). On Android it
# plays through OpenSL ES, Android's own audio output, and the configure
# fails if the NDK's sysroot lacks it rather than build a silent module;
# anywhere else it has only what it always builds, the null output and the
# loopback device that the tests and footy-play --sound-file mix through.
# Every output its build file offers is set on or off here, none left to
# its defaults.
set(FOOTY_OPENAL_OUTPUTS ALSA OSS SOLARIS SNDIO QSA WINMM DSOUND WASAPI PORTAUDIO PULSEAUDIO JACK COREAUDIO OPENSL
    SDL2 WAVE)

# Sets ALSOFT_BACKEND_<output> for every output, and ALSOFT_REQUIRE_OPENSL,
# in the caller's scope for a build for `system_name`.
function(footy_openal_outputs system_name)
    set(chosen)
    if(system_name STREQUAL "Android")
        set(chosen OPENSL)
    endif()
    foreach(output IN LISTS FOOTY_OPENAL_OUTPUTS)
        if(output IN_LIST chosen)
            set(ALSOFT_BACKEND_${output} ON PARENT_SCOPE)
        else()
            set(ALSOFT_BACKEND_${output} OFF PARENT_SCOPE)
        endif()
    endforeach()
    if("OPENSL" IN_LIST chosen)
        set(ALSOFT_REQUIRE_OPENSL ON PARENT_SCOPE)
    else()
        set(ALSOFT_REQUIRE_OPENSL OFF PARENT_SCOPE)
    endif()
endfunction()
