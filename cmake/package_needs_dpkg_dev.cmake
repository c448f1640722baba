# Read by cpack before it packs (see package_config.cmake). A Debian
# package without dpkg-shlibdeps would name its run-time libraries
# without the versions the programs need, and install where they cannot
# run: cpack refuses it instead, and says what to install.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT EXISTS "${CPACK_DECKTAG_DPKG_SHLIBDEPS}")
  message(FATAL_ERROR
    "dpkg-shlibdeps not found: the Debian package's dependencies and "
    "their versions come from it. Install the package dpkg-dev "
    "(apt-get install dpkg-dev) and configure again.")
endif()
# CPack tells the programs from the other files of the package with
# file(1), to strip them and hand them to dpkg-shlibdeps; without it
# cpack stops late with a message that names no package.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT EXISTS "${CPACK_DECKTAG_FILE}")
  message(FATAL_ERROR
    "file not found: the programs of the Debian package are found "
    "among its files with it. Install the package file "
    "(apt-get install file) and configure again.")
endif()
