# The browser build's libraries: the same target names the desktop build finds on the system,
# here made from the emcc-built static libraries under WG_WEB_PREFIX (scripts/web-libs builds
# them), so the layers link the same names in both builds.
#
# WG_WEB_COMPILE_ONLY compiles every source of the browser build and links nothing: the
# libraries' headers then come from the desktop's Debian packages (include/WebHeaders.cmake),
# so the check needs neither the libraries' build nor the generated art.
option(WG_WEB_COMPILE_ONLY "Compile the browser build's sources against the desktop's headers, link nothing" OFF)
if(WG_WEB_COMPILE_ONLY)
  include(${CMAKE_CURRENT_LIST_DIR}/WebHeaders.cmake)
else()
  if(NOT WG_WEB_PREFIX OR NOT EXISTS ${WG_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "WG_WEB_PREFIX must name the prefix scripts/web-libs built")
  endif()
  # The game's generated art and sounds come from a desktop build's tools (they run at build
  # time).
  if(NOT WG_HOST_GENERATED_DIR OR NOT EXISTS ${WG_HOST_GENERATED_DIR})
    message(FATAL_ERROR "WG_HOST_GENERATED_DIR must name a desktop build's generated folder")
  endif()
endif()
option(WG_WEB_THREADS "Build the browser game with threads (needs a cross-origin isolated page)"
       ON)

set(WG_WEB_THREAD_FLAGS)
if(WG_WEB_THREADS)
  set(WG_WEB_THREAD_FLAGS -pthread)
endif()
# Exceptions stay on: the game reports damaged files and failed calls by throwing. A coroutine
# that hands control straight to the next (symmetric transfer) needs wasm tail calls.
add_compile_options(-fexceptions -mtail-call ${WG_WEB_THREAD_FLAGS})
add_link_options(-fexceptions -mtail-call ${WG_WEB_THREAD_FLAGS})

list(APPEND CMAKE_FIND_ROOT_PATH ${WG_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${WG_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} ${WG_WEB_PREFIX}/lib/pkgconfig)
find_package(PkgConfig REQUIRED)

function(wg_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARG_LIBS})
    list(APPEND files ${WG_WEB_PREFIX}/lib/${lib})
  endforeach()
  target_link_libraries(${target} INTERFACE ${files} ${ARG_OPTIONS})
  target_include_directories(${target} INTERFACE ${WG_WEB_PREFIX}/include ${ARG_INCLUDES})
endfunction()

wg_web_library(ZLIB::ZLIB LIBS libz.a)
wg_web_library(PNG::PNG LIBS libpng16.a)
target_link_libraries(PNG::PNG INTERFACE ZLIB::ZLIB)
wg_web_library(Freetype::Freetype LIBS libfreetype.a)
target_link_libraries(Freetype::Freetype INTERFACE PNG::PNG)
wg_web_library(PkgConfig::HARFBUZZ LIBS libharfbuzz.a INCLUDES ${WG_WEB_PREFIX}/include/harfbuzz)
target_link_libraries(PkgConfig::HARFBUZZ INTERFACE Freetype::Freetype)
wg_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${WG_WEB_PREFIX}/include/SDL2)
wg_web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2::SDL2 PkgConfig::HARFBUZZ)
wg_web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a)
target_link_libraries(SDL2_image::SDL2_image INTERFACE SDL2::SDL2 PNG::PNG)
wg_web_library(PkgConfig::VORBISFILE LIBS libvorbisfile.a libvorbis.a libogg.a)
wg_web_library(OpenSSL::Crypto LIBS libcrypto.a)
# Emscripten's own OpenAL over Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
target_link_libraries(Threads::Threads INTERFACE ${WG_WEB_THREAD_FLAGS})
# nlohmann-json is headers only: the desktop's copy serves, without the rest of /usr/include.
set(WG_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WG_WEB_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${WG_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WG_WEB_JSON_INCLUDE})
