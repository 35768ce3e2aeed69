# Checks the parts of one page script and writes the copy that goes into the
# resources:
#
#   cmake -DGSRUN=gsrun -DSOURCES="a.gs;b.gs" -DOUTPUT=out.gs -P check_script.cmake
#
# Each of SOURCES is compiled on its own with "gsrun -c" (run from the
# repository's root with a path relative to it, so that reports name the file
# as the repository does), then their concatenation, in the order given,
# which finds what only shows when the parts meet (a helper defined twice). A
# failure stops the step with a compiler-style line "FILE:LINE: error: ..."
# naming the part and its own line, followed by gsrun's report. When all
# compile, the concatenation is written to OUTPUT with CR LF line ends.
# Natives and the toolkit's constants are unknown to gsrun, which is fine:
# calls bind late and unknown names compile as locals.
cmake_minimum_required(VERSION 3.20)
foreach(var GSRUN SOURCES OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_script.cmake: ${var} is not set")
    endif()
endforeach()

# check(FILE SHOWN_AS): compiles FILE; when it does not compile, reports the
# line of the failure as a place in the parts and stops. A line L of the
# concatenation is line L - first + 1 of the part whose lines start at
# first (the lists part_names and part_firsts).
function(check file)
    execute_process(COMMAND ${GSRUN} -c ${file}
                    OUTPUT_VARIABLE report
                    ERROR_VARIABLE report
                    RESULT_VARIABLE status)
    if(status EQUAL 0)
        return()
    endif()
    # gsrun's report: GS_ERROR:   PARSER, fn=unknown, line=3, file="..."
    set(line 0)
    set(what "the script does not compile (gsrun -c exited with ${status})")
    if(report MATCHES "GS_ERROR: +([A-Z_]+)[^\n]*line=([0-9]+)")
        set(what "${CMAKE_MATCH_1}: the script does not compile")
        set(line ${CMAKE_MATCH_2})
    endif()
    set(where ${file})
    if(NOT file IN_LIST SOURCES)
        set(before)
        set(part_line ${line})
        foreach(name first IN ZIP_LISTS part_names part_firsts)
            if(line GREATER_EQUAL first)
                list(APPEND before ${where})
                set(where ${name})
                math(EXPR part_line "${line} - ${first} + 1")
            endif()
        endforeach()
        list(REMOVE_AT before 0)
        if(before)
            string(REPLACE ";" " + " before "${before}")
            set(what "${what} after ${before}")
        endif()
        set(line ${part_line})
    endif()
    # Unindented, so that editors and people find the place at once.
    message(NOTICE "${where}:${line}: error: ${what}\n${report}")
    string(REPLACE ";" " + " all "${SOURCES}")
    message(FATAL_ERROR "${all} was not put into the resources")
endfunction()

set(whole "")
set(part_names)
set(part_firsts)
set(first 1)
foreach(source ${SOURCES})
    check(${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    if(NOT text MATCHES "\n$")
        string(APPEND text "\n")
    endif()
    list(APPEND part_names ${source})
    list(APPEND part_firsts ${first})
    string(LENGTH "${text}" with)
    string(REPLACE "\n" "" without "${text}")
    string(LENGTH "${without}" without)
    math(EXPR first "${first} + ${with} - ${without}")
    string(APPEND whole "${text}")
endforeach()

list(LENGTH SOURCES count)
if(count GREATER 1)
    file(WRITE ${OUTPUT}.whole.gs "${whole}")
    check(${OUTPUT}.whole.gs)
    file(REMOVE ${OUTPUT}.whole.gs)
endif()

string(REPLACE "\n" "\r\n" whole "${whole}")
file(WRITE ${OUTPUT}.part "${whole}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
