# The launcher started as a player starts it (Windows trees only).
if(WIN32)
    add_test(NAME vexrun_log
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_vexrun.sh
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vexrun>
                     ${CMAKE_CURRENT_BINARY_DIR}/app/vexrun_log)
endif()
