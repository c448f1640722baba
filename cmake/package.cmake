# The Debian package: `cpack -G DEB` in the build directory, or
# `cmake --build <dir> --target package`. It holds what install.cmake
# installs, under /usr. Its maintainer is DECKTAG_PACKAGE_MAINTAINER,
# set in install.cmake for the changelog too.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME decktag)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DECKTAG_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "tag every card of a card deck with its exact card type")
# One line of the control file per line here.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "decktag reads a card deck, one card per line, looks every card up in\n"
  "the ordered table of card names of its data file VELTRA.FND and writes\n"
  "the output deck: one 98-column record per card, with the card name and\n"
  "its index in columns 81 to 98. Cards whose type cannot be settled are\n"
  "written untagged and reported on the screen.\n"
  "\n"
  "decktag-dict lists, checks and builds data files, and explains what\n"
  "decktag does with every card of a deck. decktag-lsp, a language server,\n"
  "shows the same in the editor while a deck is typed. A sample deck and\n"
  "data file are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME decktag)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DECKTAG_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The run-time libraries, with their versions, come from dpkg-shlibdeps
# (dpkg-dev). Without it the package is refused when it is made, and
# the configure step says so now.
find_program(DECKTAG_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT DECKTAG_DPKG_SHLIBDEPS)
  message(STATUS "Debian package: dpkg-shlibdeps not found; the package "
                 "cannot be made until dpkg-dev is installed")
endif()
set(CPACK_DECKTAG_DPKG_SHLIBDEPS "${DECKTAG_DPKG_SHLIBDEPS}")
find_program(DECKTAG_FILE file)
if(NOT DECKTAG_FILE)
  message(STATUS "Debian package: file not found; the package cannot be "
                 "made until file is installed")
endif()
set(CPACK_DECKTAG_FILE "${DECKTAG_FILE}")
set(CPACK_DECKTAG_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_config.cmake)
if(BUILD_TESTING)
  add_test(NAME package_without_dpkg_shlibdeps_is_refused
           COMMAND ${CMAKE_COMMAND} -DCPACK_GENERATOR=DEB
                   -DCPACK_DECKTAG_DPKG_SHLIBDEPS=/nonexistent/dpkg-shlibdeps
                   -P ${CMAKE_CURRENT_LIST_DIR}/package_needs_dpkg_dev.cmake)
  set_tests_properties(package_without_dpkg_shlibdeps_is_refused PROPERTIES
                       PASS_REGULAR_EXPRESSION "Install the package dpkg-dev")
  add_test(NAME package_without_file_is_refused
           COMMAND ${CMAKE_COMMAND} -DCPACK_GENERATOR=DEB
                   -DCPACK_DECKTAG_DPKG_SHLIBDEPS=${DECKTAG_DPKG_SHLIBDEPS}
                   -DCPACK_DECKTAG_FILE=/nonexistent/file
                   -P ${CMAKE_CURRENT_LIST_DIR}/package_needs_dpkg_dev.cmake)
  set_tests_properties(package_without_file_is_refused PROPERTIES
                       PASS_REGULAR_EXPRESSION "Install the package file")
endif()

# What lintian is told of the package, each with its reason: in the
# package only, not in every install.
set(CPACK_DECKTAG_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_lintian_overrides.cmake)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/")

include(CPack)
