# The browser build's compile check: a prefix holding the C libraries' headers alone, linked
# from the desktop's Debian -dev packages (the same library versions the browser's copies are
# built from; SDL's and OpenSSL's configuration headers are the desktop's, which only the
# libraries' own code reads). Nothing under it is ever linked.
set(WG_WEB_PREFIX ${CMAKE_BINARY_DIR}/web-headers)
set(WG_HOST_GENERATED_DIR ${CMAKE_BINARY_DIR}/web-headers/generated)
file(MAKE_DIRECTORY ${WG_WEB_PREFIX}/include ${WG_WEB_PREFIX}/lib ${WG_HOST_GENERATED_DIR})
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE WG_DESKTOP_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(WG_DESKTOP_INCLUDE /usr/include)
set(WG_DESKTOP_ARCH_INCLUDE /usr/include/${WG_DESKTOP_ARCH})
# Folders whose configuration header sits in the architecture's folder get a folder of links
# holding both; the rest are linked whole.
foreach(folder SDL2 openssl)
  if(NOT EXISTS ${WG_DESKTOP_INCLUDE}/${folder})
    message(FATAL_ERROR "The compile check needs the desktop's ${folder} headers (scripts/setup)")
  endif()
  file(MAKE_DIRECTORY ${WG_WEB_PREFIX}/include/${folder})
  file(GLOB headers ${WG_DESKTOP_INCLUDE}/${folder}/* ${WG_DESKTOP_ARCH_INCLUDE}/${folder}/*)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${WG_WEB_PREFIX}/include/${folder}/${name} SYMBOLIC)
  endforeach()
endforeach()
foreach(entry vorbis ogg harfbuzz freetype2 png.h pngconf.h pnglibconf.h zlib.h zconf.h)
  if(NOT EXISTS ${WG_DESKTOP_INCLUDE}/${entry})
    message(FATAL_ERROR "The compile check needs the desktop's ${entry} (scripts/setup)")
  endif()
  file(CREATE_LINK ${WG_DESKTOP_INCLUDE}/${entry} ${WG_WEB_PREFIX}/include/${entry} SYMBOLIC)
endforeach()
# The layers ask pkg-config for these two; here they give the include folders alone.
file(MAKE_DIRECTORY ${WG_WEB_PREFIX}/lib/pkgconfig)
file(WRITE ${WG_WEB_PREFIX}/lib/pkgconfig/vorbisfile.pc
     "Name: vorbisfile\nDescription: headers only\nVersion: 1\nCflags: -I${WG_WEB_PREFIX}/include\n")
file(WRITE ${WG_WEB_PREFIX}/lib/pkgconfig/harfbuzz.pc
     "Name: harfbuzz\nDescription: headers only\nVersion: 1\nCflags: -I${WG_WEB_PREFIX}/include/harfbuzz\n")
# Empty stand-ins for the archives, so that the find modules the layers call are satisfied.
foreach(archive libz.a libpng16.a libfreetype.a libharfbuzz.a libSDL2.a libSDL2_ttf.a
                libSDL2_image.a libvorbisfile.a libvorbis.a libogg.a libcrypto.a)
  file(TOUCH ${WG_WEB_PREFIX}/lib/${archive})
endforeach()
