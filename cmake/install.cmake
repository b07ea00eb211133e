# Installing the game as a desktop program, and its Debian package.
#   P/bin/wordloom                          the program (the word bank is built in)
#   P/share/wordloom/Files/Common, /250     read-only data; the fonts are links into
#                                           the font packages' files
#   P/share/applications/wordloom.desktop   menu entry
#   P/share/icons/hicolor/NxN/apps/         icon, 48 to 256 pixels (drawn by assetgen)
#   P/share/metainfo/                       software-centre description
# Installed this way the program reads its data beside it and writes the player's
# files under $XDG_DATA_HOME/wordloom/Files (src/platform/data_folders.h).
include(GNUInstallDirs)

set(WORDLOOM_VERSION 1.0.0)
target_compile_definitions(wordloom PRIVATE WORDLOOM_VERSION="${WORDLOOM_VERSION}")
set(WORDLOOM_DATA_DEST ${CMAKE_INSTALL_DATADIR}/wordloom/Files)

# The program finds its data from its own folder, so the install can be moved
# (a temporary prefix, DESTDIR, the package) without rebuilding.
file(RELATIVE_PATH WORDLOOM_DATA_FROM_PROGRAM "/P/${CMAKE_INSTALL_BINDIR}" "/P/${WORDLOOM_DATA_DEST}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/data_folders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS WORDLOOM_DATA_FROM_PROGRAM="${WORDLOOM_DATA_FROM_PROGRAM}")

install(TARGETS wordloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# From the sources, not the build folder's Files/, which also holds what runs of
# the game wrote there.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/Files/ DESTINATION ${WORDLOOM_DATA_DEST})
foreach(link ${WORDLOOM_FONT_LINKS})
  string(REPLACE "|" ";" link "${link}")
  list(GET link 0 name)
  list(GET link 1 target)
  install(CODE "
    set(common \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WORDLOOM_DATA_DEST}/Common\")
    file(MAKE_DIRECTORY \"\${common}\")
    message(STATUS \"Linking: \${common}/${name} -> ${target}\")
    file(CREATE_LINK \"${target}\" \"\${common}/${name}\" SYMBOLIC)")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/wordloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/example.marrowby.wordloom.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/wordloom.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package (cpack -G DEB). Library dependencies come from the program's
# own links (dpkg-shlibdeps); the font packages from the files the links point to,
# so a change of fonts in fonts.cmake changes the package with it.
set(WORDLOOM_FONT_PACKAGES "")
foreach(link ${WORDLOOM_FONT_LINKS})
  string(REPLACE "|" ";" link "${link}")
  list(GET link 1 target)
  execute_process(COMMAND dpkg-query -S "${target}" OUTPUT_VARIABLE owner RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(WARNING "No Debian package owns ${target}: the package will not depend on it")
    continue()
  endif()
  string(REGEX REPLACE ":[^\n]*" "" owner "${owner}")
  string(REPLACE ", " ";" owner "${owner}")
  string(STRIP "${owner}" owner)
  list(APPEND WORDLOOM_FONT_PACKAGES ${owner})
endforeach()
list(REMOVE_DUPLICATES WORDLOOM_FONT_PACKAGES)
list(JOIN WORDLOOM_FONT_PACKAGES ", " WORDLOOM_FONT_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordloom)
set(CPACK_PACKAGE_VERSION ${WORDLOOM_VERSION})
set(CPACK_PACKAGE_CONTACT "Marrowby <games@marrowby.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game of letter tiles where each word beats or stays under the last")
set(CPACK_PACKAGE_DESCRIPTION "Drag letter tiles from a rack of nine onto a row of thirteen bonus slots; the
leftmost run of tiles is looked up live in a 267,751-word list. Every word must
score at least as much, or at most as much, as the one before it. Scores and
settings are kept in ~/.local/share/wordloom.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${WORDLOOM_FONT_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://marrowby.example/")
# Only the program and its data: not the tools, tests or benchmarks.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Wordloom;ALL;/")
include(CPack)
