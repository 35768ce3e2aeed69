# The script-hosted application: test programs built like the launcher, each
# carrying one script as resource 110, run by test_wuiapp_programs_win32 in
# folders of their own; the message loop's idle test opens a window.
if(WIN32)
    enable_language(RC)
    foreach(script open syntax error fatal exit hidden dialogs nested)
        add_executable(wuiapp_${script} WIN32 ${CMAKE_CURRENT_LIST_DIR}/wuiapp_prog.cpp
                                               ${CMAKE_CURRENT_LIST_DIR}/wuiapp_${script}.rc)
        target_link_libraries(wuiapp_${script} PRIVATE engine_app)
        target_include_directories(wuiapp_${script} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
        # The resource compiler does not see the script it embeds.
        set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/wuiapp_${script}.rc PROPERTIES
                                    OBJECT_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/wuiapp_${script}.gs)
        add_dependencies(test_wuiapp_programs_win32 wuiapp_${script})
    endforeach()
    set_tests_properties(test_wuiapp_programs_win32 test_app_loop_win32 PROPERTIES RESOURCE_LOCK wine_display)
endif()

# The shared natives start native_record.exe, which records what it was
# given. They start processes and touch the desktop and the Start menu: one
# at a time with the other Windows program tests.
if(WIN32)
    add_executable(native_record WIN32 ${CMAKE_CURRENT_LIST_DIR}/native_record.cpp)
    add_dependencies(test_appnatives_win32 native_record)
    set_tests_properties(test_appnatives_win32 PROPERTIES RESOURCE_LOCK wine_display)
endif()
