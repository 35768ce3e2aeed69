# Runs one script case: cmake -DGSRUN=... [-DEMULATOR=...] -DCASE=dir/NAME -P check_case.cmake
get_filename_component(name ${CASE} NAME)
set(args ${name}.gs)
# NAME.args: one argument per line (so that a line may hold ";").
if(EXISTS ${CASE}.args)
    file(STRINGS ${CASE}.args args)
    # On the raw list text, so that escaped ";" inside arguments stay escaped.
    string(REGEX REPLACE "(^|;)FILE(;|$)" "\\1${name}.gs\\2" args "${args}")
endif()

execute_process(COMMAND ${EMULATOR} ${GSRUN} ${args}
                OUTPUT_VARIABLE actual
                RESULT_VARIABLE status)

set(expected "")
if(EXISTS ${CASE}.out)
    file(READ ${CASE}.out expected)
endif()
set(expected_status 0)
if(EXISTS ${CASE}.status)
    file(READ ${CASE}.status expected_status)
    string(STRIP "${expected_status}" expected_status)
endif()

# Windows consoles end lines with CR LF.
string(REPLACE "\r" "" actual "${actual}")
string(REPLACE "\r" "" expected "${expected}")

set(failed 0)
if(NOT actual STREQUAL expected)
    message("--- expected output:\n${expected}--- actual output:\n${actual}---")
    set(failed 1)
endif()
if(NOT status STREQUAL expected_status)
    message("exit status ${status}, expected ${expected_status}")
    set(failed 1)
endif()
if(failed)
    message(FATAL_ERROR "case ${name} failed")
endif()
