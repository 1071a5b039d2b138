# Shared settings for the project's own targets.

string(TOUPPER "${CMAKE_BUILD_TYPE}" wg_build_type)
set(WG_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(WG_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# The hardening a distribution builds its packages with, in every build, so that what the tests
# run is what a package ships: position-independent executables, a read-only relocation table
# bound at start (relro, bindnow), a stack protector, and checked buffer functions. Fortify
# needs the optimiser; a configuration built without it goes without that one.
option(WG_HARDEN "Build with PIE, relro, bindnow, fortify and the stack protector" ON)
# They are ELF's and glibc's: the page's WebAssembly linker takes no PIE, relro or bindnow, and
# its C library has no fortified calls.
if(WG_HARDEN AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${wg_build_type}}" MATCHES "-O[1-3sz]")
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  endif()
endif()

# What an optimised build ships is small: every function and datum in a section of its own, so
# that the linker drops what nothing calls (--gc-sections), and the programs a user installs
# linked as one whole (link-time optimisation) by wg_shipped_program in a build without the
# tests. The objects carry their ordinary code beside the optimiser's (fat objects); GCC's linker
# plugin still optimises every link that meets that IR, the benchmarks' too (linked with -fno-lto
# instead, ld took the members of two services objects twice).
option(WG_SHIP_SMALL "Optimised builds: section garbage collection and LTO of the programs" ON)
if(WG_SHIP_SMALL AND NOT EMSCRIPTEN AND NOT WG_SANITIZE
   AND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${wg_build_type}}" MATCHES "-O[1-3sz]")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT wg_lto_supported LANGUAGES CXX)
  # Only a build without the tests: with them, every test program's link would run the
  # optimiser over the libraries again, which costs the build more than the compiles save.
  if(wg_lto_supported AND NOT WG_BUILD_TESTS)
    set(WG_LTO ON)
    add_compile_options(-flto -ffat-lto-objects)
  endif()
endif()

# A program a user installs: linked whole-program where the build allows (see WG_SHIP_SMALL),
# the optimiser in four jobs at the link.
function(wg_shipped_program target)
  if(WG_LTO)
    target_link_options(${target} PRIVATE -flto=4)
  endif()
endfunction()

# Warnings and, in the sanitizer configuration, ASan + UBSan. Every target of
# the game, the engine, the services, the tests and the benchmarks calls this.
function(wg_target_defaults target)
  target_compile_options(${target} PRIVATE ${WG_WARNINGS})
  if(WG_SANITIZE)
    target_compile_options(${target} PRIVATE ${WG_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Asset generators run at build time; they stay unsanitized so that a
# sanitizer build does not spend minutes inside librsvg or the synthesiser.
function(wg_tool_defaults target)
  target_compile_options(${target} PRIVATE ${WG_WARNINGS})
endfunction()

# The sources under the calling folder that this build compiles: a `web/` folder holds the
# browser's side of a piece and is compiled there alone; the files a folder lists in
# WG_DESKTOP_ONLY (window manners, the system's sound and HTTP stacks) are left out of it.
function(wg_platform_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(EMSCRIPTEN)
    foreach(file ${WG_DESKTOP_ONLY})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A static library made of every source file under the calling folder.
function(wg_add_glob_library target)
  wg_platform_sources(sources)
  add_library(${target} STATIC ${sources})
  wg_target_defaults(${target})
endfunction()

# A tool's custom target that writes generated assets; the `assets` target
# built by the game and the tests depends on all of them.
function(wg_register_asset_target target)
  set_property(GLOBAL APPEND PROPERTY WG_ASSET_TARGETS ${target})
endfunction()

function(wg_finish_assets)
  add_custom_target(assets ALL)
  get_property(targets GLOBAL PROPERTY WG_ASSET_TARGETS)
  if(targets)
    add_dependencies(assets ${targets})
  endif()
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt.
function(wg_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One engine module: a static library `engine_<name>` of every source under
# the calling folder, linked into the `engine` interface target.
function(wg_add_engine_module name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  wg_add_glob_library(engine_${name})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY WG_ENGINE_MODULES engine_${name})
endfunction()

# A layer that may still be empty: a static library when it has sources,
# otherwise an interface target with the same name, so that links never break.
function(wg_add_layer target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  wg_platform_sources(sources)
  if(sources)
    wg_add_glob_library(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
