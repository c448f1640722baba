# The user's guide, docs/user-guide.roff, rendered as plain text for the
# reader at a terminal or in an editor, at `output`, by groff; `output`
# is appended to `list`. Every installation holds the guide, so a tree
# without groff stops at the configure step and says what to install.
function(decktag_user_guide output list)
  find_program(DECKTAG_GROFF groff)
  if(NOT DECKTAG_GROFF)
    message(FATAL_ERROR "groff not found: the user's guide is rendered "
                        "with it. Install the package groff-base "
                        "(apt-get install groff-base).")
  endif()
  get_filename_component(directory ${output} DIRECTORY)
  set(source ${PROJECT_SOURCE_DIR}/docs/user-guide.roff)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND sh -c [["$0" -man -Tascii -ww -rLL=78n -P-cbou "$1" > "$2"]]
            ${DECKTAG_GROFF} ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  set(${list} ${${list}} ${output} PARENT_SCOPE)
endfunction()
