# The Debian changelog made from a CHANGELOG.md with and without groups:
# each entry's heading, its items under "* Added:" and the like or at its
# top, continuation lines kept under their item, and the trailer.
#
#   cmake -DSCRIPT=cmake/debian_changelog.cmake -DWORK_DIR=dir -P debian_changelog_test.cmake
set(source ${WORK_DIR}/CHANGELOG.md)
set(output ${WORK_DIR}/changelog)
file(WRITE ${source} [[
# Changes

Some words that are no entry.

## 2.0.0 (2027-01-04)

### Added

- A new thing, told on
  two lines.

### Fixed

- A fault.

## 1.0.0 (2026-12-24)

- The first release.
]])
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output}
          -DVERSION=2.0.0 "-DMAINTAINER=A Maintainer <a@example.org>"
          -P ${SCRIPT}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the conversion failed: ${errors}")
endif()
file(READ ${output} made)
set(expected [[
decktag (2.0.0) unstable; urgency=medium

  * Added:
    - A new thing, told on two lines.
  * Fixed:
    - A fault.

 -- A Maintainer <a@example.org>  Mon, 04 Jan 2027 00:00:00 +0000

decktag (1.0.0) unstable; urgency=medium

  * The first release.

 -- A Maintainer <a@example.org>  Thu, 24 Dec 2026 00:00:00 +0000
]])
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "the Debian changelog is\n${made}\nnot\n${expected}")
endif()
message(STATUS "ok: the Debian changelog keeps the groups")
