# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the
# package needs dpkg-shlibdeps, takes its time from the release, and
# its install into the staging folder is no install of the user's.
include(${CMAKE_CURRENT_LIST_DIR}/package_needs_dpkg_dev.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
set(ENV{DECKTAG_PACKING} 1)
