# Target "kit" (part of ALL): the demo kit in <build tree>/kit, the setup's
# own folder with everything it copies:
#   vexsetup.exe, vexrun.exe, vex.exe    the programs of this tree
#   fmod.dll, vex.pak, vex.mp3           stand-ins of the game's data, sized
#                                        in proportion to their copy weights
#   vex.ini, readme.txt                  from VexGame/kit
#
# The setup copies the files named in g_files of its script
# (VexSetup/vexsetup.gs), each with its weight on the progress bar; this is
# the only other list of them. Only the stand-ins' sizes are derived from it,
# so the bar moves about as it would with the real game. The stand-ins are
# made at build time, the same bytes on every build, and are never committed.

# Name and copy weight of each file of the kit, in the setup's copy order.
set(VEX_KIT_FILES
    vex.exe:27 fmod.dll:5 vex.pak:116 vex.mp3:178 vexrun.exe:20 vex.ini:2 readme.txt:2)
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

add_custom_target(kit ALL
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vexsetup> $<TARGET_FILE:vexrun> $<TARGET_FILE:vex> ${kit_dir}
    DEPENDS ${kit_outputs} vexsetup vexrun vex
    COMMENT "Assembling the demo kit in ${kit_dir}"
    VERBATIM)
