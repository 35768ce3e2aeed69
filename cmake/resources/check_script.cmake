# Checks one page script and writes the copy that goes into the resources:
#
#   cmake -DGSRUN=gsrun -DSOURCE=file.gs -DOUTPUT=out.gs -P check_script.cmake
#
# SOURCE is compiled with "gsrun -c" (run from the repository's root with a
# path relative to it, so that reports name the file as the repository
# does). A script that does not compile fails the step with a compiler-style
# line "FILE:LINE: error: ..." followed by gsrun's own report; one that
# compiles is written to OUTPUT with CR LF line ends. Natives and the
# toolkit's constants are unknown to gsrun, which is fine: calls bind late
# and unknown names compile as locals.
foreach(var GSRUN SOURCE OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_script.cmake: ${var} is not set")
    endif()
endforeach()

execute_process(COMMAND ${GSRUN} -c ${SOURCE}
                OUTPUT_VARIABLE report
                ERROR_VARIABLE report
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    # gsrun's report: GS_ERROR:   PARSER, fn=unknown, line=3, file="..."
    set(line 0)
    set(what "the script does not compile (gsrun -c exited with ${status})")
    if(report MATCHES "GS_ERROR: +([A-Z_]+)[^\n]*line=([0-9]+)")
        set(what "${CMAKE_MATCH_1}: the script does not compile")
        set(line ${CMAKE_MATCH_2})
    endif()
    # Unindented, so that editors and people find the place at once.
    message(NOTICE "${SOURCE}:${line}: error: ${what}\n${report}")
    message(FATAL_ERROR "${SOURCE} was not put into the resources")
endif()

file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT}.part "${text}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
