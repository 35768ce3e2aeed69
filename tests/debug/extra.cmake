# Processor faults end the process, so they are tested through a small program
# that a script runs and whose log it checks (one test per fault kind).
add_executable(debug_fault_prog ${CMAKE_CURRENT_LIST_DIR}/fault_prog.cpp)
target_link_libraries(debug_fault_prog PRIVATE engine_debug)

set(fault_kinds write read div break overflow thread-write)
if(WIN32)
    # An exception code that no table names: POSIX has no such thing. A
    # stack overflow on a second thread: on POSIX only the thread that
    # installs the handler has a signal stack to report it on.
    list(APPEND fault_kinds raise thread-overflow)
endif()

foreach(kind ${fault_kinds})
    add_test(NAME debug_fault_${kind}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_fault.sh "${CMAKE_CROSSCOMPILING_EMULATOR}"
                     $<TARGET_FILE:debug_fault_prog> ${kind} ${CMAKE_CURRENT_BINARY_DIR}/debug_fault_${kind})
    # Under the sanitizers the program's own handler must see the signals. A
    # fault that no handler takes can leave the program waiting at Wine's
    # debugger prompt: the time limit turns that into a failure.
    set_tests_properties(debug_fault_${kind} PROPERTIES TIMEOUT 120 ENVIRONMENT
        "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:detect_leaks=0")
endforeach()
