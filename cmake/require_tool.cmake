# Finds `program` as `variable`, or stops the configure step and names
# the package that brings it: a tool that is missing must never leave a
# test or an installed file out unseen.
function(decktag_require_tool variable program package why)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} not found: ${why}. Install the "
                        "package ${package} (apt-get install ${package}).")
  endif()
endfunction()

# Run as a script, it looks for PROGRAM as the configure step would:
#   cmake -DPROGRAM=name -DPACKAGE=package -P require_tool.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  decktag_require_tool(DECKTAG_REQUIRED_TOOL ${PROGRAM} ${PACKAGE}
                       "it is asked for")
endif()
