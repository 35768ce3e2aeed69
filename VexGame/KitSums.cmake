# Writes the kit's list, the setup's proof of its kit: a gs function
# KitSums() giving, for each file the setup copies, its name, its size in
# bytes and its CRC-32 (the one zlib computes), as texts.
#   cmake -DFILES="name=path|name=path..." -DOUTPUT=kitsums.gs -P KitSums.cmake
# The CRC is read from the trailer gzip writes (its last eight bytes: the
# CRC-32 and the size, little-endian).
string(REPLACE "|" ";" entries "${FILES}")
set(body "")
set(scratch "${OUTPUT}.gz")
foreach(entry ${entries})
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1" name "${entry}")
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\2" path "${entry}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "KitSums.cmake: ${path} (${name}) is missing")
    endif()
    file(SIZE "${path}" size)
    execute_process(COMMAND gzip -c -n -1 "${path}" OUTPUT_FILE "${scratch}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "KitSums.cmake: gzip failed on ${path}")
    endif()
    file(SIZE "${scratch}" packed)
    math(EXPR trailer "${packed} - 8")
    file(READ "${scratch}" bytes HEX OFFSET ${trailer} LIMIT 4)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" crc "${bytes}")
    string(APPEND body "            \"${name}\", \"${size}\", \"${crc}\",\n")
endforeach()
file(REMOVE "${scratch}")
string(REGEX REPLACE ",\n$" "" body "${body}")
file(WRITE "${OUTPUT}.new" "// kitsums.gs: made by the build from the kit's files (VexGame/Kit.cmake).
// The setup's proof of its kit: each file it copies, its size in bytes and
// its CRC-32, as texts (g_sums of the copy).

func KitSums()
{
    return {
${body}};
}
")
# Written only when it changes, so that an unchanged kit rebuilds nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
