# The Debian package: cpack -G DEB in the build folder writes zintaro_VERSION_ARCH.deb with what
# cmake/Install.cmake installs, under /usr, laid out as Debian lays out a game (the program in
# /usr/games, see cmake/DebianLayout.cmake). Its library dependencies are read from the program
# itself (dpkg-shlibdeps); the fonts it draws every text and picture with are added by name.
set(CPACK_PACKAGE_NAME zintaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${ZINTARO_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${ZINTARO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twelve small learning games for young children")
set(CPACK_PACKAGE_DESCRIPTION "Guess the hidden picture, word search, a timing tap, Sudoku, memory pairs,
hidden objects against a countdown, shapes, a jigsaw puzzle, a maze with keys,
repeat-the-tiles, minesweeper and follow the ball under the cups. One main menu
chooses the language of the texts (Chinese, Spanish or Portuguese) and an age
band (+3, +6, +10). Played with a mouse, a touch screen or a pen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianLayout.cmake")
set(CPACK_ZINTARO_STRIP "${CMAKE_STRIP}")
set(CPACK_ZINTARO_PROGRAM "${ZINTARO_PROGRAM}")
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZINTARO_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")

include(CPack)
