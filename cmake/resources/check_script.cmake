# Checks the parts of one page script and writes the copy that goes into the
# resources:
#
#   cmake -DGSRUN=gsrun -DNATIVES=vexsetup -DSOURCES="a.gs;b.gs" -DOUTPUT=out.gs -P check_script.cmake
#
# Each of SOURCES is compiled on its own with "gsrun -c --natives any" (run
# from the repository's root with a path relative to it, so that reports
# name the file as the repository does), then their concatenation, in the
# order given, which finds what only shows when the parts meet (a helper
# defined twice). The whole, or the one part when there is only one, is
# also checked against the natives of its program, NATIVES ("gsrun -c
# --natives NATIVES"): a call of a function that neither the parts define
# nor the program gives is an error, a call with a wrong number of
# arguments a warning. A failure stops the step with compiler-style lines
# "FILE:LINE: error: ..." naming the part and its own line (a compile error
# is followed by gsrun's report); warnings are shown the same way and let
# the step go on. When all is well, the concatenation is written to OUTPUT
# with CR LF line ends. Names the program does not know, such as the
# toolkit's constants for a part alone, compile as locals.
cmake_minimum_required(VERSION 3.20)
foreach(var GSRUN NATIVES SOURCES OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_script.cmake: ${var} is not set")
    endif()
endforeach()

# place(LINE): the part that line LINE of the checked file is on, in
# `where`, its line there in `part_line` and the parts before it in
# `before` (" + " between them). A line L of the concatenation is line
# L - first + 1 of the part whose lines start at first (the lists part_names
# and part_firsts); a part checked alone is its own place.
macro(place file line)
    set(where ${file})
    set(part_line ${line})
    set(before)
    if(NOT ${file} IN_LIST SOURCES)
        foreach(name first IN ZIP_LISTS part_names part_firsts)
            if(${line} GREATER_EQUAL first)
                list(APPEND before ${where})
                set(where ${name})
                math(EXPR part_line "${line} - ${first} + 1")
            endif()
        endforeach()
        if(before)
            list(REMOVE_AT before 0)
        endif()
        string(REPLACE ";" " + " before "${before}")
    endif()
endmacro()

function(refuse)
    string(REPLACE ";" " + " all "${SOURCES}")
    message(FATAL_ERROR "${all} was not put into the resources")
endfunction()

# A compile error: the line of gsrun's report as a place in the parts,
# then the report; the step stops.
function(refuse_compile file report status)
    # gsrun's report: GS_ERROR:   PARSER, fn=unknown, line=3, file="..."
    set(line 0)
    set(what "the script does not compile (gsrun -c exited with ${status})")
    if(report MATCHES "GS_ERROR: +([A-Z_]+)[^\n]*line=([0-9]+)")
        set(what "${CMAKE_MATCH_1}: the script does not compile")
        set(line ${CMAKE_MATCH_2})
    endif()
    place(${file} ${line})
    if(before)
        set(what "${what} after ${before}")
    endif()
    # Unindented, so that editors and people find the place at once.
    message(NOTICE "${where}:${part_line}: error: ${what}\n${report}")
    refuse()
endfunction()

# check(FILE NATIVES): compiles FILE and checks its calls against the
# natives of NATIVES ("any": none); stops the step on an error.
function(check file natives)
    execute_process(COMMAND ${GSRUN} -c --natives ${natives} ${file}
                    OUTPUT_VARIABLE report
                    ERROR_VARIABLE report
                    RESULT_VARIABLE status)
    if(report MATCHES "GS_ERROR: ")
        refuse_compile(${file} "${report}" ${status})
    endif()
    # The check's findings: FILE:LINE: error|warning: text, one a line.
    set(errors 0)
    string(REGEX MATCHALL "[^\n]+" lines "${report}")
    foreach(entry IN LISTS lines)
        string(FIND "${entry}" "${file}:" at)
        if(NOT at EQUAL 0)
            continue()
        endif()
        string(LENGTH "${file}:" skip)
        string(SUBSTRING "${entry}" ${skip} -1 rest)
        if(NOT rest MATCHES "^([0-9]+): (error|warning): (.*)$")
            continue()
        endif()
        set(kind ${CMAKE_MATCH_2})
        set(text "${CMAKE_MATCH_3}")
        place(${file} ${CMAKE_MATCH_1})
        message(NOTICE "${where}:${part_line}: ${kind}: ${text}")
        if(kind STREQUAL "error")
            math(EXPR errors "${errors} + 1")
        endif()
    endforeach()
    if(NOT status EQUAL 0 AND errors EQUAL 0)
        refuse_compile(${file} "${report}" ${status})
    endif()
    if(NOT status EQUAL 0)
        refuse()
    endif()
endfunction()

list(LENGTH SOURCES count)
set(whole "")
set(part_names)
set(part_firsts)
set(first 1)
foreach(source ${SOURCES})
    if(count GREATER 1)
        check(${source} any)
    else()
        check(${source} ${NATIVES})
    endif()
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

if(count GREATER 1)
    file(WRITE ${OUTPUT}.whole.gs "${whole}")
    check(${OUTPUT}.whole.gs ${NATIVES})
    file(REMOVE ${OUTPUT}.whole.gs)
endif()

string(REPLACE "\n" "\r\n" whole "${whole}")
file(WRITE ${OUTPUT}.part "${whole}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
