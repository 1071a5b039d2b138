# The page: the program linked for the browser, its files packed into one .data file that the
# page downloads and mounts before main, and the page itself. The threaded build is named
# wordgame.*, the one without threads wordgame-single.*; the page picks one by its isolation.
if(WG_WEB_THREADS)
  set(WG_WEB_OUTPUT wordgame)
else()
  set(WG_WEB_OUTPUT wordgame-single)
endif()
set_target_properties(wordgame PROPERTIES OUTPUT_NAME ${WG_WEB_OUTPUT} SUFFIX ".js"
                                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)

# What the game reads at run time, and nothing it does not: word lists, pictures and their
# tables, the Ogg sounds (not their WAV twins), the definitions and the one face of the font
# the game draws with (Quicksand Bold). The committed art's SVG sources and the sounds' recipes
# are build inputs only. The package is made again, and the program linked with it, when any of
# those files changes.
set(WG_WEB_STAGE ${CMAKE_BINARY_DIR}/page-data)
set(WG_WEB_STAMP ${CMAKE_BINARY_DIR}/page-data.stamp)
file(GLOB_RECURSE WG_WEB_DATA_INPUTS CONFIGURE_DEPENDS ${WG_ASSETS_DIR}/*
     ${WG_HOST_GENERATED_DIR}/*)
add_custom_command(OUTPUT ${WG_WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WG_WEB_STAGE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WG_ASSETS_DIR} -DDEST=${WG_WEB_STAGE}/assets
          "-DEXCLUDE=\\.svg$|\\.sfx$|README\\.md$" -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WG_HOST_GENERATED_DIR} -DDEST=${WG_WEB_STAGE}/generated
          "-DEXCLUDE=\\.wav$" -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=/usr/share/fonts/truetype/quicksand
          -DDEST=${WG_WEB_STAGE}/generated/Fonts "-DEXCLUDE=(Light|Medium|Regular)\\.ttf$"
          -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WG_WEB_STAMP}
  DEPENDS ${WG_WEB_DATA_INPUTS} ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  VERBATIM)
add_custom_target(web_data DEPENDS ${WG_WEB_STAMP})
add_dependencies(wordgame web_data)

set(WG_WEB_PAGE_FILES ${PROJECT_SOURCE_DIR}/app/web/pre.js)
target_link_options(wordgame PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency]
  -sENVIRONMENT=web,worker
  --pre-js ${PROJECT_SOURCE_DIR}/app/web/pre.js
  --preload-file ${WG_WEB_STAGE}@/)
if(WG_WEB_THREADS)
  # The background work: atlas decoding, key derivation, the missed words' index, the
  # services' calls. Workers are made ahead so the first decode does not wait for one.
  target_link_options(wordgame PRIVATE -sPTHREAD_POOL_SIZE=6 -sPTHREAD_POOL_SIZE_STRICT=0)
endif()
set_property(TARGET wordgame APPEND PROPERTY LINK_DEPENDS ${WG_WEB_PAGE_FILES} ${WG_WEB_STAMP})
configure_file(${PROJECT_SOURCE_DIR}/app/web/shell.html ${CMAKE_BINARY_DIR}/page/index.html COPYONLY)
