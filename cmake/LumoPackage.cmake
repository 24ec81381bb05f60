# Installation and the Debian package (cpack -G DEB in a build tree gives
# lumo_<version>_amd64.deb).
#
# Installed layout: the three programs in <prefix>/bin; what they read at run time (the
# setpoint description files and the operator manual) in <prefix>/share/lumo, where
# platform::dataFolder() finds it; the desktop entry, icon, MIME types and man pages where
# a Linux desktop looks for them. Settings go to the user's configuration folder because
# <prefix>/bin is not writable (app::chooseSettingsLocation).
include(GNUInstallDirs)
set(lumo_pkg "${PROJECT_SOURCE_DIR}/packaging")
set(lumo_datadir "${CMAKE_INSTALL_DATADIR}/lumo")

install(TARGETS lumo-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET lumo-sim)
  install(TARGETS lumo-sim RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(FILES ${LUMO_DESCRIPTION_FILES} DESTINATION "${lumo_datadir}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/manual/" DESTINATION "${lumo_datadir}/manual")
install(FILES "${lumo_pkg}/man/lumo-cli.1" "${lumo_pkg}/man/lumo-sim.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

if(TARGET lumo)
  install(TARGETS lumo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${lumo_pkg}/man/lumo.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${lumo_pkg}/lumo.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${lumo_pkg}/lumo.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  install(FILES "${lumo_pkg}/lumo-mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
          RENAME lumo.xml)
endif()

set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VENDOR "lumo")
set(CPACK_PACKAGE_CONTACT "lumo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Service software of the LUMO-2M controller of an oil-well pump control station")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads and studies the event logs of the LUMO-2M controller and its registrator, reads and writes setpoints with a read-back check, watches the live state, sets the clock and programs electronic keys, over a serial line (Modbus RTU).")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG icon engine is a plugin, which the library scan cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
