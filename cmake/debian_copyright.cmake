# The copyright file of the package, in Debian's machine-readable form,
# with the licence text of LICENSE: one blank before every line of the
# text and " ." for an empty one.
function(decktag_write_copyright license output)
  file(STRINGS ${license} lines)
  set(text "")
  set(in_text FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Permission is hereby granted")
      set(in_text TRUE)
    endif()
    if(NOT in_text)
      continue()
    endif()
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endforeach()
  if(text STREQUAL "")
    message(FATAL_ERROR "${license} holds no licence text")
  endif()
  string(CONCAT copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: decktag\n"
    "\n"
    "Files: *\n"
    "Copyright: 2026 the decktag authors\n"
    "License: Expat\n"
    "${text}")
  file(WRITE ${output} "${copyright}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endfunction()
