# Makes the prefix a complete program folder. Installing again keeps databases and settings.

install(CODE "execute_process(
    COMMAND \"$<TARGET_FILE:qav_install>\" \"${PROJECT_SOURCE_DIR}/data\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
    COMMAND_ERROR_IS_FATAL ANY)")
