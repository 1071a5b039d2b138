# What a user installs: the program under bin/, the data it reads at run time under
# share/wordgame/ (the word lists, the atlases, the Ogg sounds; not the SVG, recipe or WAV
# sources), the desktop entry, the icon in the sizes desktops use and the AppStream metadata.
# `cpack -G DEB` makes a Debian package of the same tree. The program finds share/wordgame
# beside its own bin/ (engine/core/Resources.cpp), so an installed copy runs from anywhere.
include(GNUInstallDirs)

set(WG_APP_ID org.wordgarden.WordGarden)
set(WG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/wordgame)

install(TARGETS wordgame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WG_ASSETS_DIR}/Text DESTINATION ${WG_DATA_DESTINATION}
        FILES_MATCHING PATTERN "*.txt")
# Everything the generators make, but the WAV renderings the Ogg sounds are encoded from.
install(DIRECTORY ${WG_GENERATED_DIR}/ DESTINATION ${WG_DATA_DESTINATION}
        PATTERN "icons" EXCLUDE PATTERN "*.wav" EXCLUDE)

# The icon: the game's letter tile with its initial, rendered from SVG at each size.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${WG_ASSETS_DIR}/art/icon/wordgame.svg)
set(icon_outputs "")
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${WG_GENERATED_DIR}/icons/${size}x${size}/${WG_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WG_GENERATED_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${WG_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${WG_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${WG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: the runtime libraries the program links, found by dpkg-shlibdeps, and
# the font it draws its text in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordgame)
set(CPACK_PACKAGE_VENDOR "Word Garden")
set(CPACK_PACKAGE_CONTACT "Word Garden <wordgame@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Anagram word game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY wordgame)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand")
set(CPACK_STRIP_FILES ON)
include(CPack)
