# The files gsdoc makes, written into the source tree or compared with it:
#   cmake -DGSDOC=gsdoc -DROOT=source-root -DMODE=write|check -P gsdoc.cmake
# "write" puts each made file in its place under ROOT; "check" fails,
# naming the file and how to refresh it, when a kept file differs from
# what gsdoc makes now.
cmake_minimum_required(VERSION 3.20)
foreach(var GSDOC ROOT MODE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "gsdoc.cmake: ${var} is not set")
    endif()
endforeach()

set(lexer ${ROOT}/Engine/Gs/gslexer.l)
# gsdoc's mode | the file, relative to ROOT
set(files
    "textmate|tools/editor/gs.tmLanguage.json"
    "vim|tools/editor/gs.vim"
    "reference|docs/script-interface.md")

set(stale)
foreach(entry ${files})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 mode)
    list(GET entry 1 file)
    execute_process(COMMAND ${GSDOC} ${mode} ${lexer} OUTPUT_VARIABLE made RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gsdoc ${mode} failed (${status})")
    endif()
    if(MODE STREQUAL "write")
        file(WRITE ${ROOT}/${file} "${made}")
        message(STATUS "wrote ${file}")
        continue()
    endif()
    set(kept "")
    if(EXISTS ${ROOT}/${file})
        file(READ ${ROOT}/${file} kept)
    endif()
    if(NOT kept STREQUAL made)
        list(APPEND stale ${file})
    endif()
endforeach()

if(stale)
    string(REPLACE ";" ", " stale "${stale}")
    message(FATAL_ERROR "${stale}: out of date with the lexer's rules or the lists of natives and constants; "
                        "refresh with: cmake --build --preset native --target gsdoc_refresh (and commit)")
endif()
