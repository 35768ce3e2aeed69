# Special settings of the script bindings' tests (Windows trees only).
enable_language(RC)

# Each test carries a program script and a bitmap as resources (as the
# programs do), and opens dialogs and message boxes.
foreach(test test_wuiscript_win32 test_wuiscript_dlg_win32)
    if(TARGET ${test})
        target_sources(${test} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wuiscript_test.rc)
        target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../wui)
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK wine_display)
    endif()
endforeach()
