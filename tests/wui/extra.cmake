# Special settings of the window toolkit's tests (Windows trees only).
enable_language(RC)

# --- Bitmaps, fonts and item drawing ------------------------------------------------
# The registry's test loads bitmap resources "#n" of its own program: they
# come from a resource script compiled into that test.
if(TARGET test_wuiresource_win32)
    target_sources(test_wuiresource_win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wuiresource_test.rc)
endif()

# --- Screen readers -------------------------------------------------------------------
# The reader of another process: a console program that knows only the
# system's accessibility calls, run by the accessibility test (beside it)
# and by the program tests that read the real pages.
add_executable(wnddlg_accread ${CMAKE_CURRENT_LIST_DIR}/wnddlg_accread.cpp)
target_link_libraries(wnddlg_accread PRIVATE oleacc ole32 oleaut32 uuid shell32)
if(TARGET test_wnddlg_acc_win32)
    add_dependencies(test_wnddlg_acc_win32 wnddlg_accread)
endif()

# --- Window base, dialog window and edit item -------------------------------------------
# These tests create windows, move the mouse pointer and take the mouse
# capture on the one Wine display: they must not run beside other tests that
# do the same.
foreach(test test_wnd_win32 test_wnddlg_win32 test_wnddlg_keys_win32 test_wnddlg_post_win32
             test_wuiscale_win32 test_wnddlg_acc_win32 test_wuiitemedit_win32)
    if(TEST ${test})
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK wine_display)
    endif()
endforeach()
