# Target "kit" (part of ALL): the demo kit in <build tree>/kit, the setup's
# own folder with everything it copies:
#   vexsetup.exe, vexrun.exe, vex.exe    the programs of this tree
#   fmod.dll, vex.pak, vex.mp3           stand-ins of the game's data, sized
#                                        in proportion to their copy weights
#   vex.ini, readme.txt                  from VexGame/kit
#
# The setup copies the files named in g_files of its script
# (VexSetup/vexsetup.gs), pairs of name and weight on the progress bar; the
# list is read from there, so the kit always holds what the setup copies.
# Only the stand-ins' sizes use the weights: the bar moves about as it would
# with the real game. The stand-ins are made at build time, the same bytes on
# every build, and are never committed.

# VEX_KIT_FILES: "name:weight" for each file of the script's g_files, in its
# order. A list that cannot be read stops the configuration.
set(kit_script ${CMAKE_SOURCE_DIR}/VexSetup/vexsetup.gs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kit_script})
file(READ ${kit_script} kit_text)
string(REGEX MATCH "g_files = {[^}]*}" kit_list "${kit_text}")
string(REGEX MATCHALL "\"[^\"]+\", *[0-9]+" kit_pairs "${kit_list}")
set(VEX_KIT_FILES)
foreach(pair ${kit_pairs})
    string(REGEX REPLACE "^\"([^\"]+)\", *([0-9]+)$" "\\1:\\2" pair "${pair}")
    list(APPEND VEX_KIT_FILES ${pair})
endforeach()
if(NOT VEX_KIT_FILES)
    message(FATAL_ERROR "Kit.cmake: no list \"g_files = {...}\" of names and weights in ${kit_script}")
endif()
set(VEX_KIT_FILES ${VEX_KIT_FILES} PARENT_SCOPE)   # the tests make kits of their own from it

# Bytes per weight unit of a stand-in: about 12 MB of data in all.
set(VEX_KIT_UNIT 40960)

set(kit_dir ${CMAKE_BINARY_DIR}/kit)
set(kit_outputs)
foreach(entry ${VEX_KIT_FILES})
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 weight)
    if(name MATCHES "^(vex.exe|vexrun.exe)$")
        continue()   # programs of this tree, copied below
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/kit/${name})
        add_custom_command(OUTPUT ${kit_dir}/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${kit_dir}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/kit/${name} ${kit_dir}/${name}
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kit/${name}
            VERBATIM)
    else()
        math(EXPR size "${weight} * ${VEX_KIT_UNIT}")
        add_custom_command(OUTPUT ${kit_dir}/${name}
            COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DSIZE=${size} -DOUTPUT=${kit_dir}/${name}
                    -P ${CMAKE_CURRENT_SOURCE_DIR}/StandIn.cmake
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/StandIn.cmake
            COMMENT "Making the stand-in ${name} (${size} bytes)"
            VERBATIM)
    endif()
    list(APPEND kit_outputs ${kit_dir}/${name})
endforeach()

# The kit's list that the setup carries (VEX_KIT_SUMS, a part of its page
# script): every file it copies with its size and CRC-32, from the files of
# this kit. Target "kit_sums" makes it, before the setup is built.
set(kit_sum_files)
foreach(entry ${VEX_KIT_FILES})
    string(REGEX REPLACE ":.*" "" name ${entry})
    if(name STREQUAL "vex.exe")
        list(APPEND kit_sum_files "${name}=$<TARGET_FILE:vex>")
    elseif(name STREQUAL "vexrun.exe")
        list(APPEND kit_sum_files "${name}=$<TARGET_FILE:vexrun>")
    else()
        list(APPEND kit_sum_files "${name}=${kit_dir}/${name}")
    endif()
endforeach()
list(JOIN kit_sum_files "|" kit_sum_arg)
add_custom_command(OUTPUT ${VEX_KIT_SUMS}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${kit_sum_arg}" -DOUTPUT=${VEX_KIT_SUMS}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/KitSums.cmake
    DEPENDS ${kit_outputs} vexrun vex ${CMAKE_CURRENT_SOURCE_DIR}/KitSums.cmake
    COMMENT "Listing the kit's sizes and CRCs"
    VERBATIM)
add_custom_target(kit_sums DEPENDS ${VEX_KIT_SUMS})

add_custom_target(kit ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${kit_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vexsetup> $<TARGET_FILE:vexrun> $<TARGET_FILE:vex> ${kit_dir}
    DEPENDS ${kit_outputs} vexsetup vexrun vex
    COMMENT "Assembling the demo kit in ${kit_dir}"
    VERBATIM)

# The names alone, one a line, for scripts/run.sh to check an installation by.
list(TRANSFORM VEX_KIT_FILES REPLACE ":.*" "" OUTPUT_VARIABLE kit_names)
list(JOIN kit_names "\n" kit_names)
file(WRITE ${CMAKE_BINARY_DIR}/kit-files.txt "${kit_names}\n")
