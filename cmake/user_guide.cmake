# The roff documents as plain text, for the reader at a terminal or in an
# editor, rendered by groff. Every installation holds the user's guide
# (and the Windows one the manual pages too), so a tree without groff
# stops at the configure step and says what to install.
include(${CMAKE_CURRENT_LIST_DIR}/require_tool.cmake)
decktag_require_tool(DECKTAG_GROFF groff groff-base
                     "the user's guide is rendered with it")

# Renders the roff document `source` as plain text at `output`, which
# is appended to `list`. The documents tell of Linux; the ones the
# Windows build renders (WIN32) tell of Windows where the two differ:
# they are rendered with the number register `windows` set to 1.
function(decktag_roff_as_text source output list)
  get_filename_component(directory ${output} DIRECTORY)
  if(WIN32)
    set(windows 1)
  else()
    set(windows 0)
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND sh -c [["$0" -man -Tascii -ww -rLL=78n -P-cbou "$3" "$1" > "$2"]]
            ${DECKTAG_GROFF} ${source} ${output} -rwindows=${windows}
    DEPENDS ${source}
    VERBATIM)
  set(${list} ${${list}} ${output} PARENT_SCOPE)
endfunction()

# The user's guide, docs/user-guide.roff, as plain text at `output`.
function(decktag_user_guide output list)
  decktag_roff_as_text(${PROJECT_SOURCE_DIR}/docs/user-guide.roff ${output}
                       ${list})
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()
