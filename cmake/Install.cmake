# Installs the program like a desktop app, under any prefix (cmake --install build --prefix P):
#   P/bin/zintaro                                      the program
#   P/share/zintaro/                                   its own files (assets/), found at run time
#                                                      relative to the program's folder
#   P/share/applications/<app id>.desktop              the menu entry
#   P/share/icons/hicolor/{scalable,NxN}/apps/<app id> the icon (SVG, and PNGs drawn from it)
#   P/share/metainfo/<app id>.metainfo.xml             the software-centre description
#   P/share/man/man6/zintaro.6.gz                      the manual page
#   P/share/doc/zintaro/copyright                      the licence notices of what is shipped
#   P/share/doc/zintaro/changelog.gz                   what changed in each version
include(GNUInstallDirs)

set(ZINTARO_PROGRAM zintaro)
set(ZINTARO_INSTALL_ASSETDIR "${CMAKE_INSTALL_DATADIR}/zintaro") # keep in step with the line below
set(ZINTARO_ICON_SIZES 16 24 32 48 64 128 256 512)
set(ZINTARO_ICON_SVG "${PROJECT_SOURCE_DIR}/assets/icon.svg")
set(ZINTARO_PACKAGING_OUT "${PROJECT_BINARY_DIR}/packaging")

# The program finds its files from its own folder; an installed copy never reads the checkout,
# a program in this build tree falls back to the source tree's assets/ (see engine/core/Assets.h).
# With the usual relative folders this is "../share/zintaro", the same under every prefix.
file(RELATIVE_PATH ZINTARO_ASSET_RELATIVE "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/zintaro")
target_compile_definitions(zintaro_app PRIVATE
  ZINTARO_APP_NAME="${ZINTARO_APP_NAME}"
  ZINTARO_VERSION="${PROJECT_VERSION}"
  ZINTARO_ASSET_RELATIVE="${ZINTARO_ASSET_RELATIVE}"
  ZINTARO_BUILD_TREE="${PROJECT_BINARY_DIR}")

install(TARGETS zintaro RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${ZINTARO_INSTALL_ASSETDIR}")

# Icons: the SVG as drawn, and PNGs at the usual sizes rendered from it.
set(ZINTARO_ICON_THEME "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${ZINTARO_ICON_SVG}" DESTINATION "${ZINTARO_ICON_THEME}/scalable/apps" RENAME "${ZINTARO_APP_ID}.svg")
find_program(ZINTARO_RSVG_CONVERT rsvg-convert)
if(ZINTARO_RSVG_CONVERT)
  set(pngs)
  foreach(size IN LISTS ZINTARO_ICON_SIZES)
    set(png "${ZINTARO_PACKAGING_OUT}/icons/${size}x${size}/${ZINTARO_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${ZINTARO_PACKAGING_OUT}/icons/${size}x${size}"
      COMMAND "${ZINTARO_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${ZINTARO_ICON_SVG}"
      DEPENDS "${ZINTARO_ICON_SVG}"
      COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
    install(FILES "${png}" DESTINATION "${ZINTARO_ICON_THEME}/${size}x${size}/apps")
    list(APPEND pngs "${png}")
  endforeach()
  add_custom_target(zintaro_icons ALL DEPENDS ${pngs})
else()
  message(WARNING "rsvg-convert not found (Debian: librsvg2-bin): only the scalable icon is installed")
endif()

include(cmake/HelpText.cmake)

# The menu entry, the metainfo, the manual page and the notices, filled in from the build
# settings so the names, the id and the version agree everywhere.
configure_file("${PROJECT_SOURCE_DIR}/packaging/app.desktop.in" "${ZINTARO_PACKAGING_OUT}/${ZINTARO_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/app.metainfo.xml.in" "${ZINTARO_PACKAGING_OUT}/${ZINTARO_APP_ID}.metainfo.xml" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/zintaro.6.in" "${ZINTARO_PACKAGING_OUT}/zintaro.6" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${ZINTARO_PACKAGING_OUT}/copyright" @ONLY)
add_custom_command(OUTPUT "${ZINTARO_PACKAGING_OUT}/zintaro.6.gz"
  COMMAND gzip -9 -n -f -k "${ZINTARO_PACKAGING_OUT}/zintaro.6"
  DEPENDS "${ZINTARO_PACKAGING_OUT}/zintaro.6"
  COMMENT "Compressing the manual page" VERBATIM)
add_custom_target(zintaro_manpage ALL DEPENDS "${ZINTARO_PACKAGING_OUT}/zintaro.6.gz")

# The changelog, in Debian's format; its newest entry must be this version.
set(ZINTARO_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/changelog")
file(STRINGS "${ZINTARO_CHANGELOG}" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^zintaro \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its first entry is \"${changelog_top}\"; add one for version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZINTARO_CHANGELOG}")
add_custom_command(OUTPUT "${ZINTARO_PACKAGING_OUT}/changelog.gz"
  COMMAND gzip -9 -n -c "${ZINTARO_CHANGELOG}" > "${ZINTARO_PACKAGING_OUT}/changelog.gz"
  DEPENDS "${ZINTARO_CHANGELOG}"
  COMMENT "Compressing the changelog")
add_custom_target(zintaro_changelog ALL DEPENDS "${ZINTARO_PACKAGING_OUT}/changelog.gz")

install(FILES "${ZINTARO_PACKAGING_OUT}/${ZINTARO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${ZINTARO_PACKAGING_OUT}/${ZINTARO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${ZINTARO_PACKAGING_OUT}/zintaro.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${ZINTARO_PACKAGING_OUT}/copyright" "${ZINTARO_PACKAGING_OUT}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
