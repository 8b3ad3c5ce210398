# Installs the build into PREFIX and plays one frame of a level with the
# installed game, from another folder and without --assets.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/quarvo share/quarvo/res/Maps/map_data_1.json share/applications/quarvo.desktop
             share/icons/hicolor/256x256/apps/quarvo.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${PREFIX}/home)
# (A sanitized build's leak check is off: the GL driver keeps memory to the end.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${PREFIX}/home XDG_DATA_HOME=${PREFIX}/home ASAN_OPTIONS=detect_leaks=0
                        ${PREFIX}/bin/quarvo --land 1 --level 1 --frames 1
                WORKING_DIRECTORY ${PREFIX}/home RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game ended with ${status}:\n${log}")
endif()
execute_process(COMMAND ${PREFIX}/bin/quarvo --help OUTPUT_VARIABLE help)
if(NOT help MATCHES "holds res/ \\(default ${PREFIX}/share/quarvo\\)")
  message(FATAL_ERROR "the installed game does not take its installed assets:\n${help}")
endif()
file(REMOVE_RECURSE ${PREFIX})
