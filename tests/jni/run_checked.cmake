# Runs one JNI test case and fails when it fails or when CheckJNI warns.
# -DBOOT_CLASSES=<JniBoot's folder> -DHOST_CLASSES=<the host's class folder>
# -DMODULE=<test module> -DCASE=<driver case>, and
# either -DJAVA=<java program> or -DLAUNCHER=<footy_jvm_launcher>.
# -DEXPECT_WARNING=ON inverts the warning rule: the case must make CheckJNI warn.
if(JAVA)
    set(command ${JAVA} -Xcheck:jni -cp ${BOOT_CLASSES} -Dfooty.host.classes=${HOST_CLASSES}
        -Dfooty.module=${MODULE} JniBoot ${CASE})
else()
    set(command ${LAUNCHER} ${BOOT_CLASSES} ${HOST_CLASSES} ${MODULE} ${CASE})
endif()
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
string(FIND "${out}${err}" "WARNING" warning_at)
if(EXPECT_WARNING)
    if(warning_at EQUAL -1)
        message(FATAL_ERROR "CheckJNI printed no warning, but this case must make it warn")
    endif()
elseif(NOT warning_at EQUAL -1)
    message(FATAL_ERROR "CheckJNI printed a warning")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the case failed (status ${status})")
endif()
