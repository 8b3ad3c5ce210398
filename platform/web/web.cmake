# The browser build: the game as quarvo.js and quarvo.wasm, its assets as
# quarvo.data (mounted at /assets), and the page that starts it.
add_executable(quarvo src/main.cpp)
target_link_libraries(quarvo PRIVATE quarvo_game)
target_link_options(quarvo PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency]
  # What SDL's sound output calls from its JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-funcs.json
  -lidbfs.js
  --preload-file "${QUARVO_ASSET_ROOT}/res@/assets/res")
file(GLOB_RECURSE QUARVO_ASSET_FILES CONFIGURE_DEPENDS ${QUARVO_ASSET_ROOT}/res/*)
set_property(TARGET quarvo APPEND PROPERTY LINK_DEPENDS ${QUARVO_ASSET_FILES})
# The page, its script, its icon and the committed recordings (for ?replay=NAME).
foreach(file index.html page.js page.css fullscreen.svg)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
configure_file(${QUARVO_ASSET_ROOT}/res/GUI/icon.png ${CMAKE_BINARY_DIR}/icon.png COPYONLY)
add_custom_target(web_recordings ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/tests/fixtures/recordings ${CMAKE_BINARY_DIR}/recordings)
