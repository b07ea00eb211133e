# Installing the game as a desktop program, and its Debian package.
#   P/games/wordloom                        the program (the word bank is built in); games/
#                                           is where Debian keeps games (/usr/games,
#                                           /usr/local/games)
#   P/share/wordloom/Files/Common, /250     read-only data; the fonts are links into
#                                           the font packages' files
#   P/share/applications/wordloom.desktop   menu entry, starting P/games/wordloom
#   P/share/icons/hicolor/NxN/apps/         icon, 48 to 256 pixels (drawn by assetgen)
#   P/share/metainfo/                       software-centre description
#   P/share/man/man6/wordloom.6.gz          manual page
#   P/share/doc/wordloom/                   copyright, changelog.Debian.gz
# Installed this way the program reads its data beside it and writes the player's
# files under $XDG_DATA_HOME/wordloom/Files (src/platform/data_folders.h).
include(GNUInstallDirs)

set(WORDLOOM_VERSION 1.0.0)
# The package's own revision: the package is WORDLOOM_VERSION-WORDLOOM_REVISION, as the
# first entry of data/package/changelog says.
set(WORDLOOM_REVISION 1)
set(WORDLOOM_PROGRAM_DIR games CACHE STRING
    "Folder of the installed program under the prefix: games (as Debian keeps games) or bin")
set(WORDLOOM_DATA_DEST ${CMAKE_INSTALL_DATADIR}/wordloom/Files)
# What the build makes for the install: the compressed manual page and changelog,
# the menu entry with the installed program's path.
set(WORDLOOM_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
target_compile_definitions(wordloom PRIVATE WORDLOOM_VERSION="${WORDLOOM_VERSION}")
# Every library the program uses is bound at start, so its table of them can be
# made read-only before the game runs (as Debian links its own programs).
target_link_options(wordloom PRIVATE -Wl,-z,relro,-z,now)

# The program finds its data from its own folder, so the install can be moved
# (a temporary prefix, DESTDIR, the package) without rebuilding.
file(RELATIVE_PATH WORDLOOM_DATA_FROM_PROGRAM "/P/${WORDLOOM_PROGRAM_DIR}" "/P/${WORDLOOM_DATA_DEST}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/data_folders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS WORDLOOM_DATA_FROM_PROGRAM="${WORDLOOM_DATA_FROM_PROGRAM}")

install(TARGETS wordloom RUNTIME DESTINATION ${WORDLOOM_PROGRAM_DIR})
# A stripped program (the package's, cmake --install --strip) also loses the
# compilers' version notes, as Debian strips its own.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WORDLOOM_PROGRAM_DIR}/wordloom\")
endif()")
# From the sources, not the build folder's Files/, which also holds what runs of
# the game wrote there.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/Files/ DESTINATION ${WORDLOOM_DATA_DEST})
# The font links and the menu entry depend on the prefix, known only when installing.
configure_file(${CMAKE_SOURCE_DIR}/cmake/install_paths.cmake.in ${CMAKE_BINARY_DIR}/install_paths.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/install_paths.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/example.marrowby.wordloom.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/wordloom.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the package's copyright and changelog. Debian keeps the last
# two gzipped at the highest level without a name or time stamp (gzip -9n), so the
# same sources give the same files.
find_program(WORDLOOM_GZIP gzip REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/package/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/data/package/changelog WORDLOOM_CHANGELOG_TOP LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${WORDLOOM_VERSION}-${WORDLOOM_REVISION}")
if(NOT WORDLOOM_CHANGELOG_TOP MATCHES "^wordloom \\(${version_pattern}\\) ")
  message(FATAL_ERROR "data/package/changelog begins with '${WORDLOOM_CHANGELOG_TOP}': "
                      "give version ${WORDLOOM_VERSION}-${WORDLOOM_REVISION} an entry of its own")
endif()
configure_file(${CMAKE_SOURCE_DIR}/data/package/wordloom.6.in ${WORDLOOM_PACKAGE_FILES}/wordloom.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/package/changelog ${WORDLOOM_PACKAGE_FILES}/changelog.Debian COPYONLY)
add_custom_command(OUTPUT ${WORDLOOM_PACKAGE_FILES}/wordloom.6.gz ${WORDLOOM_PACKAGE_FILES}/changelog.Debian.gz
  COMMAND ${WORDLOOM_GZIP} -9nkf wordloom.6 changelog.Debian
  # gzip gives its output the input's time; newer, they count as made.
  COMMAND ${CMAKE_COMMAND} -E touch wordloom.6.gz changelog.Debian.gz
  DEPENDS ${WORDLOOM_PACKAGE_FILES}/wordloom.6 ${WORDLOOM_PACKAGE_FILES}/changelog.Debian
  WORKING_DIRECTORY ${WORDLOOM_PACKAGE_FILES}
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_files ALL DEPENDS ${WORDLOOM_PACKAGE_FILES}/wordloom.6.gz ${WORDLOOM_PACKAGE_FILES}/changelog.Debian.gz)
install(FILES ${WORDLOOM_PACKAGE_FILES}/wordloom.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/copyright ${WORDLOOM_PACKAGE_FILES}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordloom)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME wordloom)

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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${WORDLOOM_REVISION})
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
