# Installing Fenwarde on a desktop and packaging it for Debian: the program,
# its desktop entry, icons, the MIME type of configuration files (.fwc) and
# the AppStream metainfo, all under the usual places of the prefix.
if(NOT TARGET fenwarde)
  return()
endif()

include(GNUInstallDirs)

set(FENWARDE_APP_ID org.fenwarde.Fenwarde)
set(FENWARDE_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS fenwarde RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FENWARDE_PACKAGING_DIR}/${FENWARDE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FENWARDE_PACKAGING_DIR}/${FENWARDE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FENWARDE_PACKAGING_DIR}/${FENWARDE_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${FENWARDE_APP_ID}.xml)
# The window's own icons, under the application id.
set(FENWARDE_ICONS ${CMAKE_CURRENT_SOURCE_DIR}/resources)
install(FILES ${FENWARDE_ICONS}/fenwarde32.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${FENWARDE_APP_ID}.png)
install(FILES ${FENWARDE_ICONS}/fenwarde128.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${FENWARDE_APP_ID}.png)
install(FILES ${FENWARDE_ICONS}/fenwarde.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${FENWARDE_APP_ID}.svg)

# The copyright file (machine-readable format) and the changelog, compressed
# as Debian's tools expect: at most, and without a time stamp.
set(FENWARDE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/fenwarde)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FENWARDE_PACKAGING_DIR}/changelog)
execute_process(COMMAND gzip -9 -n -c ${FENWARDE_PACKAGING_DIR}/changelog
  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${FENWARDE_PACKAGING_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${FENWARDE_DOC_DIR})

# Debian package: cpack -G DEB in the build tree. The run-time dependencies
# come from the program's shared libraries (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fenwarde)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fenwarde developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher for the PaCifiST Atari ST emulator")
set(CPACK_PACKAGE_INSTALL_DIRECTORY fenwarde)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: the fonts that the window is laid out for, libarchive
# (loaded with dlopen when an archive is opened, so dpkg-shlibdeps does not see
# it), and DOSBox, which runs PaCifiST on a system that cannot run a DOS
# program itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libarchive13 (>= 3.6.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS dosbox)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://fenwarde.example/)
set(FENWARDE_DEB_MAINTAINER "The Fenwarde developers <dev@fenwarde.example>" CACHE STRING
  "Maintainer field of the Debian package: a name and an e-mail address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FENWARDE_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Fenwarde sets every option of PaCifiST, the DOS emulator of the Atari ST and\nSTe, on one window, writes them as Pacifist.ini into the emulator's directory\nand starts the emulator. Set-ups are saved as configuration files (.fwc),\nwhich can also be started from the command line.")
include(CPack)

# Installs into a temporary DESTDIR and validates what lands there; then
# builds the Debian package and checks its contents and dependencies.
add_test(NAME install_files
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/install_test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_PREFIX} ${FENWARDE_APP_ID})
add_test(NAME install_debian_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/package_test.sh
    ${CMAKE_BINARY_DIR} ${FENWARDE_APP_ID})
set_tests_properties(install_files install_debian_package PROPERTIES
  TIMEOUT 300 RESOURCE_LOCK fenwarde_install_tree)
