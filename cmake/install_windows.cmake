# The Windows build, installed and shipped as decktag-VERSION-win64.zip:
# everything side by side in one folder, as the zip unpacks it, so that
# the sample runs where it is unpacked. Both programs, the user's guide
# as plain text, the licence, the sample deck, the names list and the
# data file built from it.
foreach(program decktag decktag-dict)
  install(TARGETS ${program} RUNTIME DESTINATION .)
endforeach()

set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
set(doc_files ${PROJECT_SOURCE_DIR}/LICENSE)
include(${CMAKE_CURRENT_LIST_DIR}/user_guide.cmake)
decktag_user_guide(${doc_build_dir}/user-guide.txt doc_files)
add_custom_target(documents ALL DEPENDS ${doc_files})
install(FILES ${doc_files} examples/veltra-names.txt examples/SAMPLE.DCK
        ${CMAKE_BINARY_DIR}/sample/VELTRA.FND DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME decktag)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME decktag-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
