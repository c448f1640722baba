# The last step of `cmake --install`: writes to DECKTAG_INSTALL_RECORD
# every file the install put in place, where it is on the disk (with
# DESTDIR in front), for the target uninstall. The installs cpack makes
# into its staging folder are no installs of the user's: they leave the
# record of the last real one as it was (package_config.cmake marks
# them).
if("$ENV{DECKTAG_PACKING}" STREQUAL "")
  set(installed "")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    string(APPEND installed "$ENV{DESTDIR}${file}\n")
  endforeach()
  file(WRITE "${DECKTAG_INSTALL_RECORD}" "${installed}")
endif()
