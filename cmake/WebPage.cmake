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
if(WG_WEB_COMPILE_ONLY)
  # Only the object files are built (scripts/web --compile-only names them to ninja).
  return()
endif()

# What the game reads at run time, and nothing it does not: word lists, pictures and their
# tables, the Ogg sounds (not their WAV twins), the definitions and the one face of the font
# the game draws with (Quicksand Bold). The committed art's SVG sources, the sounds' recipes
# and the desktop's window icons are build inputs or the desktop's alone. The pictures are
# recompressed losslessly (optipng, keeping their colour types) and the music loops encoded at
# a lower Vorbis quality (WG_WEB_MUSIC_QUALITY), for a smaller download. The
# definitions, read the first time a word's meaning is asked for, go in a package of their own
# that the page fetches once the game has started (page/wordgame-later.*), so they do not hold
# up the title. The packages are made again, and the program linked with them, when any of
# those files changes.
set(WG_WEB_STAGE ${CMAKE_BINARY_DIR}/page-data)
set(WG_WEB_LATER_STAGE ${CMAKE_BINARY_DIR}/page-data-later)
set(WG_WEB_STAMP ${CMAKE_BINARY_DIR}/page-data.stamp)
set(WG_WEB_LATER ${CMAKE_BINARY_DIR}/page/wordgame-later)
file(GLOB_RECURSE WG_WEB_DATA_INPUTS CONFIGURE_DEPENDS ${WG_ASSETS_DIR}/*
     ${WG_HOST_GENERATED_DIR}/*)
set(WG_WEB_MUSIC_QUALITY 1 CACHE STRING
    "Vorbis quality of the page's music loops (-1 to 10; the desktop's are encoded at 4)")
find_program(WG_OGGENC oggenc REQUIRED)
find_program(WG_PYTHON python3 REQUIRED)
find_program(WG_OPTIPNG optipng)
set(WG_WEB_PNG_STEP)
if(WG_OPTIPNG)
  set(WG_WEB_PNG_STEP COMMAND find ${WG_WEB_STAGE} -name "*.png" -exec ${WG_OPTIPNG} -quiet -o2
                      -nc -nb "{}" +)
else()
  message(WARNING "optipng is missing (scripts/setup --web): the page's pictures stay as made")
endif()
add_custom_command(OUTPUT ${WG_WEB_STAMP} ${WG_WEB_LATER}.data ${WG_WEB_LATER}.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WG_WEB_STAGE} ${WG_WEB_LATER_STAGE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WG_ASSETS_DIR} -DDEST=${WG_WEB_STAGE}/assets
          "-DEXCLUDE=\\.svg$|\\.sfx$|README\\.md$" -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WG_HOST_GENERATED_DIR} -DDEST=${WG_WEB_STAGE}/generated
          "-DEXCLUDE=\\.wav$|^icons/|^Text/definitions\\.bin$" -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=/usr/share/fonts/truetype/quicksand
          -DDEST=${WG_WEB_STAGE}/generated/Fonts "-DEXCLUDE=(Light|Medium|Regular)\\.ttf$"
          -P ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${WG_HOST_GENERATED_DIR} -DDEST=${WG_WEB_STAGE}/generated
          -DOGGENC=${WG_OGGENC} -DQUALITY=${WG_WEB_MUSIC_QUALITY}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebMusic.cmake
  ${WG_WEB_PNG_STEP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WG_WEB_LATER_STAGE}/generated/Text
          ${CMAKE_BINARY_DIR}/page
  COMMAND ${CMAKE_COMMAND} -E copy ${WG_HOST_GENERATED_DIR}/Text/definitions.bin
          ${WG_WEB_LATER_STAGE}/generated/Text/
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${WG_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${WG_WEB_LATER}.data
          --preload ${WG_WEB_LATER_STAGE}@/ --js-output=${WG_WEB_LATER}.js --no-node
  COMMAND ${CMAKE_COMMAND} -E touch ${WG_WEB_STAMP}
  DEPENDS ${WG_WEB_DATA_INPUTS} ${PROJECT_SOURCE_DIR}/cmake/WebStage.cmake
          ${PROJECT_SOURCE_DIR}/cmake/WebMusic.cmake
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
