# The script bindings: the test carries a program script and a bitmap as
# resources (as the programs do), and opens dialogs and message boxes.
if(TARGET test_wuiscript_win32)
    enable_language(RC)
    target_sources(test_wuiscript_win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wuiscript_test.rc)
    target_include_directories(test_wuiscript_win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(test_wuiscript_win32 PROPERTIES RESOURCE_LOCK wine_display)
endif()
