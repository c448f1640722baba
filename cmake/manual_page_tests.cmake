# The tests of every manual page in docs/man and of the user's guide:
# groff renders each without a warning (a page that makes groff warn
# renders wrongly somewhere), mandoc's lint finds nothing, and what man
# shows at MANWIDTH=80 fits 80 columns; rendered for the Windows zip,
# each renders without a warning and fits 80 columns too. A page added to docs/man is
# checked without a word here. The tools are needed, not hoped for: a
# tree without them stops at the configure step, so that no test is
# left out unseen.
if(NOT BUILD_TESTING)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/require_tool.cmake)
decktag_require_tool(DECKTAG_GROFF groff groff-base
                     "the manual page tests render every page with it")
decktag_require_tool(DECKTAG_MANDOC mandoc mandoc
                     "the manual page tests check every page with its lint")
decktag_require_tool(DECKTAG_MAN man man-db
                     "the manual page tests look at every page as man shows it")
decktag_require_tool(DECKTAG_COL col bsdextrautils
                     "the manual page tests read man's output through it")

# The message a missing tool gives.
add_test(NAME missing_tool_stops_the_configure_step
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=decktag-no-such-tool
                 -DPACKAGE=decktag-tools
                 -P ${CMAKE_CURRENT_LIST_DIR}/require_tool.cmake)
set_tests_properties(missing_tool_stops_the_configure_step PROPERTIES
  PASS_REGULAR_EXPRESSION
  "decktag-no-such-tool not found: it is asked for\\.[ \n]+Install the package[ \n]+decktag-tools")

file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.[1-9])
set(checked_documents ${manual_pages} ${PROJECT_SOURCE_DIR}/docs/user-guide.roff)
set(check_script ${PROJECT_SOURCE_DIR}/tests/manual_pages/manual_page_check.sh)
foreach(document ${checked_documents})
  get_filename_component(name ${document} NAME)
  foreach(check groff-warnings mandoc-lint width-80 windows-groff-warnings
                windows-width-80)
    add_test(NAME man_page.${name}.${check}
             COMMAND bash ${check_script} ${check} ${document})
  endforeach()
endforeach()
