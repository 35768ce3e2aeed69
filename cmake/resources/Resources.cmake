# The programs' resources: a resource script per program (its own .rc that
# includes program.rc here), the art drawn by tools/art, the shared
# manifest, and the page script: the helpers both programs share
# (VEX_COMMON_SCRIPT) followed by the program's own script, each checked
# with gsrun, then the whole, given CR LF line ends.
#
#   vex_checked_script(SOURCES file.gs... NATIVES set OUTPUT out.gs GSRUN command [DEPENDS dep...])
#       a build step that checks each of SOURCES with "gsrun -c" and then
#       their concatenation, in the order given, against the natives of
#       the program they are for (NATIVES: vexsetup, vexrun, ... as gsrun
#       -c --natives takes them), and, when all compile and call nothing
#       unknown, writes the concatenation to OUTPUT with CR LF line ends; a
#       script that does not compile, or calls a function neither it
#       defines nor its program gives, fails the build with its file (as
#       the repository names it) and line; a call with a wrong number of
#       arguments is a warning there.
#   vex_program_resources(TARGET target RC file.rc NATIVES set SCRIPT file.gs...)
#       adds the resource script to a program of a Windows tree, with the
#       page script made of the SCRIPT files, in their order, checked
#       against the natives of NATIVES by the gsrun this machine runs (the
#       global property VEX_HOST_GSRUN, set by tools/gsrun), and the art of
#       target vex_art (tools/art). The copy is
#       named after the last file ("vexrun.gs" gives "vexrun-crlf.gs"),
#       which the resource script names.

set(VEX_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(VEX_REPO_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(VEX_COMMON_SCRIPT ${VEX_REPO_ROOT}/VexCommon/vexui.gs)

function(vex_checked_script)
    cmake_parse_arguments(ARG "" "OUTPUT;GSRUN;NATIVES" "SOURCES;DEPENDS" ${ARGN})
    set(sources)
    set(shown)
    foreach(source ${ARG_SOURCES})
        get_filename_component(source ${source} ABSOLUTE)
        file(RELATIVE_PATH relative ${VEX_REPO_ROOT} ${source})
        list(APPEND sources ${source})
        list(APPEND shown ${relative})
    endforeach()
    # One argument for the script, whose list separators must survive the
    # command line.
    string(JOIN "$<SEMICOLON>" shown_arg ${shown})
    string(JOIN " + " shown_text ${shown})
    add_custom_command(OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -DGSRUN=${ARG_GSRUN} -DNATIVES=${ARG_NATIVES} "-DSOURCES=${shown_arg}"
                -DOUTPUT=${ARG_OUTPUT}
                -P ${VEX_RESOURCES_DIR}/check_script.cmake
        WORKING_DIRECTORY ${VEX_REPO_ROOT}
        DEPENDS ${sources} ${VEX_RESOURCES_DIR}/check_script.cmake ${ARG_DEPENDS}
        COMMENT "Checking the script ${shown_text}"
        VERBATIM)
endfunction()

function(vex_program_resources)
    cmake_parse_arguments(ARG "" "TARGET;RC;NATIVES" "SCRIPT" ${ARGN})
    get_property(art_dir GLOBAL PROPERTY VEX_ART_DIR)
    get_property(art_files GLOBAL PROPERTY VEX_ART_FILES)
    get_property(gsrun GLOBAL PROPERTY VEX_HOST_GSRUN)
    get_property(gsrun_target GLOBAL PROPERTY VEX_HOST_GSRUN_TARGET)

    list(GET ARG_SCRIPT -1 own)
    get_filename_component(name ${own} NAME_WE)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}-crlf.gs)
    vex_checked_script(SOURCES ${ARG_SCRIPT} NATIVES ${ARG_NATIVES} OUTPUT ${script}
                       GSRUN ${gsrun} DEPENDS ${gsrun_target})

    target_sources(${ARG_TARGET} PRIVATE ${ARG_RC} ${script})
    target_include_directories(${ARG_TARGET} PRIVATE
        $<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_BINARY_DIR};${art_dir};${VEX_RESOURCES_DIR}>)
    add_dependencies(${ARG_TARGET} vex_art)
    # windres reads these files, but the dependency scan of a resource script
    # sees only its includes.
    set_source_files_properties(${ARG_RC} PROPERTIES OBJECT_DEPENDS
        "${script};${art_files};${VEX_RESOURCES_DIR}/program.rc;${VEX_RESOURCES_DIR}/vexmoor.manifest")
endfunction()
