# The programs started as a player starts them (Windows trees only).
if(WIN32)
    foreach(program vexrun vexsetup)
        if(program STREQUAL "vexrun")
            set(appname VexRun)
        else()
            set(appname VexSetup)
        endif()
        add_test(NAME ${program}_log
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_program_log.sh
                         ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}>
                         ${appname} ${program}.log
                         ${CMAKE_CURRENT_BINARY_DIR}/app/${program}_log)
    endforeach()
endif()
