# The programs started as a player starts them (Windows trees only): the log
# of a run closed with the dialog's "Q", the open page compared with its
# reference picture, and the processor left alone while the dialog waits.
# They share the display's one mouse and its windows: one at a time.
if(WIN32)
    foreach(program vexrun vexsetup)
        if(program STREQUAL "vexrun")
            set(appname VexRun)
        else()
            set(appname VexSetup)
        endif()
        add_test(NAME ${program}_log
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_program_log.sh
                         $<TARGET_FILE:${program}> ${appname} ${program}.log
                         ${CMAKE_CURRENT_BINARY_DIR}/app/${program}_log)
        add_test(NAME ${program}_screen
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_program_screen.sh
                         $<TARGET_FILE:${program}> ${CMAKE_CURRENT_LIST_DIR}/reference/${program}.png
                         ${CMAKE_CURRENT_BINARY_DIR}/app/${program}_screen)
        add_test(NAME ${program}_idle
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_program_idle.sh
                         $<TARGET_FILE:${program}> ${CMAKE_CURRENT_BINARY_DIR}/app/${program}_idle)
        set_tests_properties(${program}_log ${program}_screen ${program}_idle
                             PROPERTIES RESOURCE_LOCK wine_display)
    endforeach()
endif()

# The script-hosted application: test programs built like the launcher, each
# carrying one script as resource 110, run by test_wuiapp_programs_win32 in
# folders of their own; the message loop's idle test opens a window.
if(WIN32)
    enable_language(RC)
    foreach(script open syntax error fatal exit)
        add_executable(wuiapp_${script} WIN32 ${CMAKE_CURRENT_LIST_DIR}/wuiapp_prog.cpp
                                               ${CMAKE_CURRENT_LIST_DIR}/wuiapp_${script}.rc)
        target_link_libraries(wuiapp_${script} PRIVATE engine_app)
        target_include_directories(wuiapp_${script} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
        add_dependencies(test_wuiapp_programs_win32 wuiapp_${script})
    endforeach()
    set_tests_properties(test_wuiapp_programs_win32 test_app_loop_win32 PROPERTIES RESOURCE_LOCK wine_display)
endif()

# The programs' natives: the shared ones start native_record.exe, which
# records what it was given; the launcher's own link the launcher's native
# library, and its self-delete runs for real with delexe_standin.exe copied
# into folders of their own. They start processes and touch the desktop and
# the Start menu: one at a time with the other Windows program tests.
if(WIN32)
    add_executable(native_record WIN32 ${CMAKE_CURRENT_LIST_DIR}/native_record.cpp)
    add_dependencies(test_appnatives_win32 native_record)
    add_executable(delexe_standin WIN32 ${CMAKE_CURRENT_LIST_DIR}/delexe_standin.cpp)
    target_link_libraries(delexe_standin PRIVATE vexrun_natives)
    foreach(test test_vexrun_natives_win32 test_vexrun_delexe_win32)
        target_link_libraries(${test} PRIVATE vexrun_natives)
    endforeach()
    add_dependencies(test_vexrun_delexe_win32 delexe_standin)
    set_tests_properties(test_appnatives_win32 test_vexrun_natives_win32 test_vexrun_delexe_win32
                         PROPERTIES RESOURCE_LOCK wine_display)
endif()

# The setup's natives link the setup's native library. The copies work in
# the test program's folder (the kit) and folders beside it; the worker's
# tests open dialogs; the shortcuts go onto the desktop and into the Start
# menu: one at a time with the other Windows program tests.
if(WIN32)
    foreach(test test_vexsetup_natives_win32 test_vexsetup_copy_win32 test_vexsetup_copythread_win32)
        if(TARGET ${test})
            target_link_libraries(${test} PRIVATE vexsetup_natives)
            set_tests_properties(${test} PROPERTIES RESOURCE_LOCK wine_display TIMEOUT 300)
        endif()
    endforeach()
endif()
