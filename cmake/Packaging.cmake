# "cpack -G DEB" in the build folder makes veltrano_<version>_<arch>.deb from
# what "cmake --install" puts in place, installed under /usr. The libraries it
# needs are found from the programs by dpkg-shlibdeps. The maintainer is
# VELTRANO_PACKAGE_CONTACT, set with the package's documents in share/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "The Veltrano developers")
set(CPACK_PACKAGE_CONTACT "${VELTRANO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the data of the racing game Grand Prix 4")
set(CPACK_PACKAGE_DESCRIPTION
  "Veltrano reads the cameras, the cockpit, helmet, steering-wheel and tyre
positions, the colours, the tyre brands, the team, engine and driver data and
the carshapes of an installation of Grand Prix 4 (also one run under Wine),
shows them in one window beside a live 3D preview of the selected car, and
writes every change back into the game's files. veltrano-cli runs the same
edits from scripts, without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS wine)
include(CPack)
