# What a user installs, in install components that CPack turns into Debian packages:
#   game  -> wordgame       the program under games/, its manual page, the desktop entry, the
#                           icon in the sizes desktops use and the AppStream metadata
#   data  -> wordgame-data  what the program reads at run time under share/wordgame/ (the word
#                           lists, the atlases, the Ogg sounds; not the SVG, recipe or WAV
#                           sources), the same on every architecture
#   services -> wordgame-services  the backend, its manual page, its settings file under
#                           /etc/wordgame-services (a conffile) and its hardened systemd unit,
#                           run as its own system user that the package's postinst creates
# Each package carries its own copyright file and changelog under share/doc/<package>/. The
# program finds share/wordgame beside its own games/ folder (engine/core/Resources.cpp), so an
# installed copy runs from anywhere. Another program package is one more wg_debian_package()
# call and its component's install rules.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/News.cmake)

set(WG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/wordgame)
# Games live in games/ beside bin/, as Debian's policy puts them.
set(WG_GAMES_DESTINATION games)
set(WG_PACKAGE_MAINTAINER "Word Garden <wordgame@example.org>"
    CACHE STRING "The Maintainer of the Debian packages and the signature of their changelogs")
set(WG_SCREENSHOT_BASE_URL "https://wordgarden.example.org/screenshots/"
    CACHE STRING "Where the pictures under docs/ are published, for the AppStream screenshots")
set(WG_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
# Folders in the packages are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

wg_read_news(${PROJECT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
list(GET WG_NEWS_RELEASES 0 newest)
if(NOT WG_NEWS_VERSION_${newest} STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS starts with release ${WG_NEWS_VERSION_${newest}}, but the project "
                      "is version ${PROJECT_VERSION}: add the release notes first")
endif()
set(WG_RELEASE_DATE ${WG_NEWS_DATE_${newest}})

# Writes `content` to `file` only when it changed, so that what depends on it is not rebuilt.
function(wg_write_if_changed file content)
  file(WRITE ${file}.new "${content}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# The documentation every package carries: the copyright file and the changelog, compressed
# the way Debian wants it (best compression, no name or time stamp inside).
function(wg_package_docs component package)
  set(folder ${WG_PACKAGING_DIR}/doc/${package})
  wg_news_debian_changelog(wordgame "${WG_PACKAGE_MAINTAINER}" changelog)
  wg_write_if_changed(${folder}/changelog "${changelog}")
  add_custom_command(
    OUTPUT ${folder}/changelog.gz
    COMMAND gzip -9 -n -f -k ${folder}/changelog
    DEPENDS ${folder}/changelog
    COMMENT "Compressing the changelog of ${package}"
    VERBATIM)
  add_custom_target(changelog_${component} ALL DEPENDS ${folder}/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${folder}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

# A manual page made by help2man from the program's own --help, which prints its option table,
# so the page never drifts from the options; `include` adds the sections --help does not hold.
function(wg_manual_page component target section name include)
  set(page ${WG_PACKAGING_DIR}/man/${target}.${section})
  # The page is dated by the release, not by the day it was built.
  execute_process(COMMAND date -u -d "${WG_RELEASE_DATE} 00:00:00 UTC" +%s
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WG_PACKAGING_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --no-discard-stderr --section=${section} --name=${name}
            --version-string=${PROJECT_VERSION} --include=${include} --output=${page}
            $<TARGET_FILE:${target}>
    COMMAND gzip -9 -n -f ${page}
    DEPENDS ${target} ${include}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(man_${target} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${component})
endfunction()

# One Debian package made of one install component.
function(wg_debian_package component package)
  cmake_parse_arguments(ARG "" "ARCHITECTURE;SECTION;DEPENDS;SUMMARY" "DESCRIPTION" ${ARGN})
  string(JOIN "" description ${ARG_DESCRIPTION})
  string(TOUPPER ${component} c)
  set(CPACK_DEBIAN_${c}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${c}_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  set(CPACK_DEBIAN_${c}_PACKAGE_SECTION ${ARG_SECTION} PARENT_SCOPE)
  set(CPACK_DEBIAN_${c}_PACKAGE_DEPENDS "${ARG_DEPENDS}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${c}_DESCRIPTION "${ARG_SUMMARY}\n${description}" PARENT_SCOPE)
  if(ARG_ARCHITECTURE STREQUAL "all")
    set(CPACK_DEBIAN_${c}_PACKAGE_ARCHITECTURE all PARENT_SCOPE)
    set(CPACK_DEBIAN_${c}_PACKAGE_SHLIBDEPS OFF PARENT_SCOPE)
  else()
    set(CPACK_DEBIAN_${c}_PACKAGE_SHLIBDEPS ON PARENT_SCOPE)
  endif()
  wg_package_docs(${component} ${package})
endfunction()

find_program(HELP2MAN help2man REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# --- wordgame-data -------------------------------------------------------------------------
# The word lists go compressed (Resources::LoadText reads ".txt.gz"): they are read whole, once.
file(GLOB word_lists CONFIGURE_DEPENDS ${WG_ASSETS_DIR}/Text/*.txt)
set(packed_lists "")
foreach(list ${word_lists})
  get_filename_component(name ${list} NAME)
  set(packed ${WG_PACKAGING_DIR}/Text/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WG_PACKAGING_DIR}/Text
    COMMAND ${CMAKE_COMMAND} -E copy ${list} ${WG_PACKAGING_DIR}/Text/${name}
    COMMAND gzip -9 -n -f ${WG_PACKAGING_DIR}/Text/${name}
    DEPENDS ${list}
    COMMENT "Compressing the word list ${name}"
    VERBATIM)
  list(APPEND packed_lists ${packed})
endforeach()
add_custom_target(packed_word_lists ALL DEPENDS ${packed_lists})
install(FILES ${packed_lists} DESTINATION ${WG_DATA_DESTINATION}/Text COMPONENT data)
# Everything the generators make, but the WAV renderings the Ogg sounds are encoded from.
install(DIRECTORY ${WG_GENERATED_DIR}/ DESTINATION ${WG_DATA_DESTINATION} COMPONENT data
        PATTERN "icons" EXCLUDE PATTERN "*.wav" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/wordgame-data.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME wordgame-data
        COMPONENT data)

# --- wordgame ------------------------------------------------------------------------------
install(TARGETS wordgame RUNTIME DESTINATION ${WG_GAMES_DESTINATION} COMPONENT game)
wg_manual_page(game wordgame 6 "anagram word game" ${PROJECT_SOURCE_DIR}/packaging/wordgame.h2m)

# The icon: the game's letter tile with its initial, rendered from SVG at each size. The
# window takes the 256 px one as its own icon (app/WindowIdentity.cpp).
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
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT game)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${WG_APP_ID}.svg COMPONENT game)

# The desktop entry names the program by its full installed path, which only the install step
# knows (a package installs under /usr, a user's copy under ~/.local, whose games/ is on no
# PATH), so it is written then.
set(desktop_file ${WG_PACKAGING_DIR}/${WG_APP_ID}.desktop)
install(CODE "
  set(WG_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${WG_GAMES_DESTINATION}/wordgame\")
  set(WG_WINDOW_CLASS \"${WG_WINDOW_CLASS}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${WG_APP_ID}.desktop.in\"
                 \"${desktop_file}\" @ONLY)" COMPONENT game)
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

# The AppStream metadata: the release list from NEWS, the screenshots from the pictures under
# docs/ as they are published.
set(WG_SCREENSHOTS "")
foreach(shot "title|The title: sign in or play as a guest"
             "game|A round of Combos in play"
             "end-panel|The end of a round: the words found, the score and the coins earned"
             "definition|The meaning of a word, tapped on the end panel"
             "creator|The character creator")
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 picture)
  list(GET shot 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/${picture}.png)
    message(FATAL_ERROR "The AppStream screenshot docs/${picture}.png is missing")
  endif()
  set(type "")
  if(WG_SCREENSHOTS STREQUAL "")
    set(type " type=\"default\"")
  endif()
  string(APPEND WG_SCREENSHOTS "    <screenshot${type}>\n"
                               "      <caption>${caption}</caption>\n"
                               "      <image>${WG_SCREENSHOT_BASE_URL}${picture}.png</image>\n"
                               "    </screenshot>\n")
endforeach()
wg_news_appstream_releases(WG_RELEASES)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${WG_APP_ID}.metainfo.xml.in
               ${WG_PACKAGING_DIR}/${WG_APP_ID}.metainfo.xml @ONLY)
install(FILES ${WG_PACKAGING_DIR}/${WG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# --- wordgame-services ----------------------------------------------------------------------
install(TARGETS wordgame-services RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT services)
wg_manual_page(services wordgame-services 1 "game-services backend of the word game"
               ${PROJECT_SOURCE_DIR}/packaging/wordgame-services.h2m)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/services/wordgame-services.service
        DESTINATION lib/systemd/system COMPONENT services)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/services/nginx-wordgame-services.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordgame-services/examples COMPONENT services)
# The settings file goes to /etc when the prefix is /usr (the package, or a system install),
# and beside the prefix's other folders otherwise (~/.local/etc), as GNUInstallDirs places
# etc; decided at install time, since the package's prefix is only known then.
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"/usr/?$\")
    get_filename_component(etc \"\${CMAKE_INSTALL_PREFIX}/../etc\" ABSOLUTE)
  else()
    set(etc \"\${CMAKE_INSTALL_PREFIX}/etc\")
  endif()
  file(INSTALL \"${PROJECT_SOURCE_DIR}/packaging/services/wordgame-services.conf\"
       DESTINATION \"\${etc}/wordgame-services\")" COMPONENT services)

# --- the Debian packages --------------------------------------------------------------------
# Lines of the extended descriptions stay within 79 columns, as the Debian policy wants them;
# a semicolon would split the text (a CMake list), so there is none.
string(CONCAT description_intro
  "A single-player anagram word game: a start word is dealt as a row of\n"
  "letter tiles, and the player spells as many other words from its letters as\n"
  "the clock allows. Rare letters and long words score more, and coins and\n"
  "experience unlock clothes and skins for the animal characters. Four timed\n"
  "modes, a daily word and an untimed practice.\n")

wg_debian_package(game wordgame
  SECTION games
  DEPENDS "wordgame-data (= ${PROJECT_VERSION}), fonts-quicksand"
  SUMMARY "anagram word game with timed rounds and dress-up characters"
  DESCRIPTION "${description_intro}.\n"
              "The profile is kept encrypted on the device, with an optional cloud copy\n"
              "on the game's own game-services backend, which the game starts inside\n"
              "itself.")
wg_debian_package(data wordgame-data
  ARCHITECTURE all
  SECTION games
  SUMMARY "anagram word game - data files"
  DESCRIPTION "${description_intro}.\n"
              "This package holds the word lists, the word definitions from WordNet 3.0,\n"
              "the pictures and the sounds of the game, the same on every architecture.")

wg_debian_package(services wordgame-services
  SECTION net
  DEPENDS "adduser"
  SUMMARY "game-services backend of the Word Garden anagram game"
  DESCRIPTION "The accounts, cloud saves, server functions and analytics of the word\n"
              "game over HTTP and JSON, for many players: on SQLite for one process or\n"
              "on PostgreSQL for several behind a proxy. It runs as its own system user\n"
              "under a hardened systemd unit, with its settings in\n"
              "/etc/wordgame-services/wordgame-services.conf.")
set(CPACK_DEBIAN_SERVICES_PACKAGE_CONTROL_EXTRA
    "${PROJECT_SOURCE_DIR}/packaging/services/conffiles;${PROJECT_SOURCE_DIR}/packaging/services/postinst;${PROJECT_SOURCE_DIR}/packaging/services/prerm;${PROJECT_SOURCE_DIR}/packaging/services/postrm")
set(CPACK_DEBIAN_SERVICES_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data services)
set(CPACK_PACKAGE_NAME wordgame)
set(CPACK_PACKAGE_VENDOR "Word Garden")
set(CPACK_PACKAGE_CONTACT "${WG_PACKAGE_MAINTAINER}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it before each package's own synopsis.
set(CPACK_PACKAGE_INSTALL_DIRECTORY wordgame)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SOURCE wordgame)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
include(CPack)
