# Removes what the last `cmake --install` of the build tree put in
# place, as its record lists it (see install_record.cmake), then the
# folders of decktag's own that are left empty, and the record.
#
#   cmake -DRECORD=build/install_record.txt -P uninstall.cmake
#
# A file already gone is told and passed over; a file that cannot be
# removed stops the removal with the record kept, so that it can be run
# again, as root for instance.
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "${RECORD} does not exist: nothing has been "
                      "installed from this build tree, or it has been "
                      "removed already")
endif()
file(STRINGS "${RECORD}" files)
set(folders "")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "cannot remove ${file}")
    endif()
  else()
    message(STATUS "Not there any more: ${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()

# The folder named after decktag (share/doc/decktag) and its examples
# are its own; the others (bin, share/man/man1, ...) are shared and
# stay, empty or not. The examples go first.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(folder MATCHES "/decktag(/examples)?$" AND IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing the folder ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${RECORD}")
