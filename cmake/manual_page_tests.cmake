# The tests of every manual page in docs/man and of the user's guide:
# groff renders each without a warning (a page that makes groff warn
# renders wrongly somewhere), mandoc's lint finds nothing, and what man
# shows at MANWIDTH=80 fits 80 columns. A page added to docs/man is
# checked without a word here. The tools are needed, not hoped for: a
# tree without them stops at the configure step, so that no test is
# left out unseen.
if(NOT BUILD_TESTING)
  return()
endif()

# Finds `program` or stops the configure step, naming the package that
# brings it.
function(decktag_require_tool variable program package why)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} not found: ${why}. Install the "
                        "package ${package} (apt-get install ${package}), "
                        "or configure with -DBUILD_TESTING=OFF.")
  endif()
endfunction()

decktag_require_tool(DECKTAG_GROFF groff groff-base
                     "the manual page tests render every page with it")
decktag_require_tool(DECKTAG_MANDOC mandoc mandoc
                     "the manual page tests check every page with its lint")
decktag_require_tool(DECKTAG_MAN man man-db
                     "the manual page tests look at every page as man shows it")
decktag_require_tool(DECKTAG_COL col bsdextrautils
                     "the manual page tests read man's output through it")

file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.[1-9])
set(checked_documents ${manual_pages} ${PROJECT_SOURCE_DIR}/docs/user-guide.roff)
set(check_script ${PROJECT_SOURCE_DIR}/tests/manual_pages/manual_page_check.sh)
foreach(document ${checked_documents})
  get_filename_component(name ${document} NAME)
  foreach(check groff-warnings mandoc-lint width-80)
    add_test(NAME man_page.${name}.${check}
             COMMAND bash ${check_script} ${check} ${document})
  endforeach()
endforeach()
