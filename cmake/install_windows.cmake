# The Windows build, installed and shipped as decktag-VERSION-win64.zip:
# everything side by side in one folder, as the zip unpacks it, so that
# the sample runs where it is unpacked. README.txt; the programs, each
# with its version resource; the user's guide and every manual page as
# plain text, telling of Windows; the licence as LICENSE.txt; the sample deck, the names list and
# the data file built from it. Every text file ends its lines with CR
# LF, as Windows editors expect.
set(windows_programs decktag decktag-dict decktag-lsp)
set(DECKTAG_DESCRIPTION_decktag "decktag: tags every card of a card deck")
set(DECKTAG_DESCRIPTION_decktag-dict
    "decktag-dict: lists, checks and builds decktag's data files")
set(DECKTAG_DESCRIPTION_decktag-lsp
    "decktag-lsp: the language server of decktag")

# The copyright line of the licence, for the version resources.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE DECKTAG_COPYRIGHT
     REGEX "^Copyright " LIMIT_COUNT 1)

# Gives `program` the version resource that Windows shows under the
# file's properties (product name, version and licence) and the
# application manifest (application.manifest). The resources are
# compiled apart, so that no compile option of the C++ code reaches
# windres.
function(decktag_version_resource program)
  set(DECKTAG_RESOURCE_PROGRAM ${program})
  set(DECKTAG_RESOURCE_DESCRIPTION "${DECKTAG_DESCRIPTION_${program}}")
  if(NOT DECKTAG_RESOURCE_DESCRIPTION)
    set(DECKTAG_RESOURCE_DESCRIPTION "${program}, part of decktag")
  endif()
  set(DECKTAG_RESOURCE_MANIFEST
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/application.manifest)
  set(directory ${CMAKE_BINARY_DIR}/resources)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version_resource.rc.in
                 ${directory}/${program}.rc @ONLY)
  add_custom_command(
    OUTPUT ${directory}/${program}_version.o
    COMMAND ${CMAKE_RC_COMPILER} --input-format=rc --output-format=coff
            -i ${directory}/${program}.rc -o ${directory}/${program}_version.o
    DEPENDS ${directory}/${program}.rc ${DECKTAG_RESOURCE_MANIFEST}
    VERBATIM)
  # The object is made here and linked there: a target of its own
  # orders the two.
  add_custom_target(${program}_version_resource
                    DEPENDS ${directory}/${program}_version.o)
  add_dependencies(${program} ${program}_version_resource)
  target_link_libraries(${program} PRIVATE ${directory}/${program}_version.o)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
               ${directory}/${program}_version.o)
endfunction()

foreach(program ${windows_programs})
  decktag_version_resource(${program})
  install(TARGETS ${program} RUNTIME DESTINATION .)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/user_guide.cmake)
set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
set(text_files)

# Appends to `list` the copy of the text file `source` named `name`
# in the zip, its lines ended by CR LF.
function(decktag_windows_text source name list)
  add_custom_command(
    OUTPUT ${doc_build_dir}/zip/${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source}
            -DOUTPUT=${doc_build_dir}/zip/${name}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/crlf_text.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/crlf_text.cmake
    VERBATIM)
  set(${list} ${${list}} ${doc_build_dir}/zip/${name} PARENT_SCOPE)
endfunction()

set(rendered)
decktag_user_guide(${doc_build_dir}/user-guide.txt rendered)
# Every manual page, decktag.1 as decktag.txt: the reference a Windows
# user has no man to show.
file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
foreach(page ${manual_pages})
  get_filename_component(name ${page} NAME_WE)
  decktag_roff_as_text(${page} ${doc_build_dir}/${name}.txt rendered)
endforeach()
foreach(file ${rendered})
  get_filename_component(name ${file} NAME)
  decktag_windows_text(${file} ${name} text_files)
endforeach()
decktag_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt text_files)
# What a Windows user opens first, at the top of the folder: what the
# programs are, the first run in cmd, and where the guide and the
# references are.
configure_file(${PROJECT_SOURCE_DIR}/docs/windows/README.txt.in
               ${doc_build_dir}/README.txt @ONLY)
decktag_windows_text(${doc_build_dir}/README.txt README.txt text_files)
decktag_windows_text(${PROJECT_SOURCE_DIR}/examples/veltra-names.txt
                     veltra-names.txt text_files)

add_custom_target(documents ALL DEPENDS ${text_files})
# The sample deck's lines end in CR LF already, and it goes as it is:
# its bytes are what the sample run is compared with.
install(FILES ${text_files} examples/SAMPLE.DCK
        ${CMAKE_BINARY_DIR}/sample/VELTRA.FND DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME decktag)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME decktag-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
