# Installation like any program of a Linux desktop (`cmake --install build
# --prefix /usr/local`, or the Debian package below): the two programs, the
# desktop entry, the AppStream data, the icons, the manual pages and the
# bash completion. The texts, help pages and gallery pictures are built into
# the programs, so they run the same from the build tree and installed.
include(GNUInstallDirs)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS lumtar lumtar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${packaging}/lumtar.desktop.in
               ${packaging_out}/${LUMTAR_APP_ID}.desktop @ONLY)
configure_file(${packaging}/lumtar.metainfo.xml.in
               ${packaging_out}/${LUMTAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${LUMTAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${LUMTAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons drawn by tools/make_icons.sh, named after the desktop entry.
file(GLOB icon_sizes RELATIVE ${packaging}/icons/hicolor
     ${packaging}/icons/hicolor/*)
foreach(size IN LISTS icon_sizes)
  file(GLOB icon ${packaging}/icons/hicolor/${size}/apps/lumtar.*)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          RENAME ${LUMTAR_APP_ID}${extension})
endforeach()

# Manual pages, compressed as Debian keeps them; lumtar-cli's is written
# from its --help texts (src/cli).
set(man_pages)
foreach(page ${packaging}/lumtar.1 ${LUMTAR_CLI_MAN_PAGE})
  get_filename_component(name ${page} NAME)
  add_custom_command(
    OUTPUT ${packaging_out}/${name}.gz
    COMMAND gzip -9nc ${page} > ${packaging_out}/${name}.gz
    DEPENDS ${page}
    VERBATIM)
  list(APPEND man_pages ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(lumtar_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${LUMTAR_CLI_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME lumtar-cli)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make package` writes lumtar_<version>-1_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumtar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumtar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design sundials and calculate the course of the sun")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumtar designs sundials: for a site and a year it draws the full\n"
    "construction of horizontal, vertical, declining, inclining and\n"
    "reclining dials, umbrella, azimuthal, shepherd's, hat and cylinder\n"
    "dials, the Hidokei and quadrants - hour lines of apparent, mean and zone\n"
    "time, date lines, analemmas, Babylonian, Italian and temporal hours -\n"
    "on screen, on paper, as SVG, HPGL, DXF or a coordinate list. It\n"
    "computes the sun's position, rise and set of sun and moon with\n"
    "twilight, the equation of time, yearly tables, sun path diagrams and\n"
    "horizon profiles from elevation grids. The command-line tool\n"
    "lumtar-cli does the same without a display.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link (Qt 6, libjpeg, cairo, the C++ runtime) are
# found by dpkg-shlibdeps; Qt's platform plugins and the fonts the drawings
# name are not linked and so are listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation | fonts-liberation2, fonts-dejavu-core")
# The help pages open in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
