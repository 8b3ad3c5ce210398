# The browser build: the game as quarvo.js and quarvo.wasm, its assets as
# quarvo.data with its loader quarvo-data.js (mounted at /assets), and the
# page that starts it; the headless runner as quarvo-sim.js for the
# benchmark page over the same assets.
file(GLOB_RECURSE QUARVO_ASSET_FILES CONFIGURE_DEPENDS ${QUARVO_ASSET_ROOT}/res/*)
find_program(QUARVO_FILE_PACKAGER file_packager PATHS ${EMSCRIPTEN_ROOT_PATH}/tools REQUIRED)
add_custom_command(OUTPUT quarvo.data quarvo-data.js
  COMMAND ${QUARVO_FILE_PACKAGER} quarvo.data --preload "${QUARVO_ASSET_ROOT}/res@/assets/res"
          --js-output=quarvo-data.js
  DEPENDS ${QUARVO_ASSET_FILES}
  COMMENT "Packing the assets")
add_custom_target(web_assets ALL DEPENDS quarvo.data quarvo-data.js)

add_executable(quarvo src/main.cpp)
add_executable(quarvo-sim tools/sim/main.cpp)
foreach(program quarvo quarvo-sim)
  target_link_libraries(${program} PRIVATE quarvo_game)
  target_link_options(${program} PRIVATE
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
    -lidbfs.js)
endforeach()
# The runner starts when the benchmark page calls it.
target_link_options(quarvo-sim PRIVATE -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=[FS,callMain])
# The page, its script, its icon and the committed recordings (for ?replay=NAME).
foreach(file index.html page.js page.css fullscreen.svg bench.html)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
configure_file(${QUARVO_ASSET_ROOT}/res/GUI/icon.png ${CMAKE_BINARY_DIR}/icon.png COPYONLY)
add_custom_target(web_recordings ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/tests/fixtures/recordings ${CMAKE_BINARY_DIR}/recordings)
