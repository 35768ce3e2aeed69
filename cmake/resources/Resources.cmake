# The programs' resources: a resource script per program (its own .rc that
# includes program.rc here), the art drawn by tools/art, the shared
# manifest, and the page script, checked with gsrun and given CR LF line ends.
#
#   vex_checked_script(SOURCE file.gs OUTPUT out.gs GSRUN command [DEPENDS dep...])
#       a build step that checks SOURCE with "gsrun -c" and, when it
#       compiles, writes OUTPUT with CR LF line ends; a script that does not
#       compile fails the build with its file (as the repository names it)
#       and line.
#   vex_program_resources(TARGET target RC file.rc SCRIPT file.gs)
#       adds the resource script to a program of a Windows tree, with the
#       page script checked by the gsrun this machine runs (the global
#       property VEX_HOST_GSRUN, set by tools/gsrun) and the art of target
#       vex_art (tools/art).

set(VEX_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(VEX_REPO_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)

function(vex_checked_script)
    cmake_parse_arguments(ARG "" "SOURCE;OUTPUT;GSRUN" "DEPENDS" ${ARGN})
    get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
    file(RELATIVE_PATH shown ${VEX_REPO_ROOT} ${source})
    add_custom_command(OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -DGSRUN=${ARG_GSRUN} -DSOURCE=${shown} -DOUTPUT=${ARG_OUTPUT}
                -P ${VEX_RESOURCES_DIR}/check_script.cmake
        WORKING_DIRECTORY ${VEX_REPO_ROOT}
        DEPENDS ${source} ${VEX_RESOURCES_DIR}/check_script.cmake ${ARG_DEPENDS}
        COMMENT "Checking the script ${shown}"
        VERBATIM)
endfunction()

function(vex_program_resources)
    cmake_parse_arguments(ARG "" "TARGET;RC;SCRIPT" "" ${ARGN})
    get_property(art_dir GLOBAL PROPERTY VEX_ART_DIR)
    get_property(art_files GLOBAL PROPERTY VEX_ART_FILES)
    get_property(gsrun GLOBAL PROPERTY VEX_HOST_GSRUN)
    get_property(gsrun_target GLOBAL PROPERTY VEX_HOST_GSRUN_TARGET)

    get_filename_component(name ${ARG_SCRIPT} NAME_WE)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}-crlf.gs)
    vex_checked_script(SOURCE ${ARG_SCRIPT} OUTPUT ${script}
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
