# --- Window base, dialog window and edit item -------------------------------------------
# These tests create windows, move the mouse pointer and take the mouse
# capture on the one Wine display: they must not run beside other tests that
# do the same.
foreach(test test_wnd_win32 test_wnddlg_win32 test_wuiitemedit_win32)
    if(TEST ${test})
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK wine_display)
    endif()
endforeach()
# --- end of window base, dialog window and edit item ------------------------------------
