# Run at install time after the programs are installed: a stripped
# install loses their .comment sections as well.
if(NOT CMAKE_INSTALL_DO_STRIP)
  return()
endif()
foreach(program decktag decktag-dict decktag-lsp)
  set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${DECKTAG_BIN_DIR}/${program}")
  if(EXISTS "${installed}")
    execute_process(COMMAND "${DECKTAG_OBJCOPY}" --remove-section=.comment
                            "${installed}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot remove the .comment section of ${installed}")
    endif()
  endif()
endforeach()
