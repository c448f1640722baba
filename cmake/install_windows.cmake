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
find_program(DECKTAG_GROFF groff)
if(DECKTAG_GROFF)
  include(${CMAKE_CURRENT_LIST_DIR}/user_guide.cmake)
  decktag_render_user_guide(${doc_build_dir}/user-guide.txt)
  list(APPEND doc_files ${doc_build_dir}/user-guide.txt)
  add_custom_target(documents ALL DEPENDS ${doc_build_dir}/user-guide.txt)
else()
  message(STATUS "Installation: groff not found, the user's guide is not rendered")
endif()
install(FILES ${doc_files} examples/veltra-names.txt examples/SAMPLE.DCK
        ${CMAKE_BINARY_DIR}/sample/VELTRA.FND DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME decktag)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME decktag-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
