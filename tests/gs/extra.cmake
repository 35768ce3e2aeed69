# Script cases: every cases/NAME.gs runs through gsrun (under Wine in the
# win32 tree); its standard output must equal cases/NAME.out and its exit
# status cases/NAME.status (0 when absent). cases/NAME.args, when present,
# replaces the command line: one argument per line, FILE standing for NAME.gs.
#
# Fuzz regressions: test_gs_regress feeds every file of tests/fuzz/regressions
# to gs_dostring.

set(GS_CASES_DIR ${CMAKE_CURRENT_SOURCE_DIR}/gs/cases)
file(GLOB gs_cases CONFIGURE_DEPENDS ${GS_CASES_DIR}/*.gs)
foreach(case ${gs_cases})
    get_filename_component(name ${case} NAME_WE)
    add_test(NAME gs_case_${name}
             COMMAND ${CMAKE_COMMAND}
                     -DGSRUN=$<TARGET_FILE:gsrun>
                     "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                     -DCASE=${GS_CASES_DIR}/${name}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/gs/check_case.cmake
             WORKING_DIRECTORY ${GS_CASES_DIR})
endforeach()

if(TARGET test_gs_regress)
    target_compile_definitions(test_gs_regress PRIVATE
        GS_REGRESS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/regressions")
endif()
