# Read by cpack before it packs (see package_config.cmake). Every time
# the package holds (of its files, its archives and its members) is
# SOURCE_DATE_EPOCH when it is set; when it is not, it is set here to
# the release's time from CHANGELOG.md, so that a plain cpack makes the
# same package from the same source, whenever it runs.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  include(${CMAKE_CURRENT_LIST_DIR}/release_time.cmake)
  decktag_release_time(${CPACK_DECKTAG_CHANGELOG} release_time)
  set(ENV{SOURCE_DATE_EPOCH} ${release_time})
endif()
