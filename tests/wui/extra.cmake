# Special settings of the window toolkit's tests (Windows trees only).

# --- Bitmaps, fonts and item drawing ------------------------------------------------
# The registry's test loads bitmap resources "#n" of its own program: they
# come from a resource script compiled into that test.
if(WIN32 AND TARGET test_wuiresource_win32)
    enable_language(RC)
    target_sources(test_wuiresource_win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wuiresource_test.rc)
endif()
