# What `cmake --install` puts where: the program and its data file tool
# in bin/, their manual pages in share/man/man1/, and the README with
# the sample deck, the sample names list and the data file built from it
# in share/doc/decktag/. The Debian package is made from the same rules.
#
# On Windows everything lies side by side in one folder, as the zip
# unpacks it: both programs, the README, the sample deck, the names
# list and the data file, so that the sample runs where it is unpacked.
include(GNUInstallDirs)
if(WIN32)
  set(bin_dir .)
  set(doc_dir .)
else()
  set(bin_dir ${CMAKE_INSTALL_BINDIR})
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/decktag)
endif()

foreach(program decktag decktag-dict)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${bin_dir})
  else()
    message(STATUS "Installation: no target ${program} in this tree")
  endif()
endforeach()

# Manual pages belong to the systems that read them.
if(NOT WIN32)
  # Manual pages are installed compressed, as Debian keeps them; without
  # gzip they go in as they are.
  find_program(DECKTAG_GZIP gzip)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages)
  foreach(page decktag.1 decktag-dict.1)
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
    if(DECKTAG_GZIP)
      # -n keeps the file name and time out of the archive, so that the
      # same page always compresses to the same bytes.
      add_custom_command(
        OUTPUT ${man_dir}/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${man_dir}/${page}
        COMMAND ${DECKTAG_GZIP} -9 -n -f ${man_dir}/${page}
        DEPENDS ${source}
        VERBATIM)
      list(APPEND man_pages ${man_dir}/${page}.gz)
    else()
      list(APPEND man_pages ${source})
    endif()
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # A page that makes groff warn renders wrongly somewhere: every warning
  # fails the test.
  find_program(DECKTAG_GROFF groff)
  if(BUILD_TESTING AND DECKTAG_GROFF)
    foreach(page decktag.1 decktag-dict.1)
      add_test(NAME man_page_${page}_renders_without_warnings
               COMMAND sh -c [[out=$("$0" -man -ww -z "$1" 2>&1) && test -z "$out" || { printf '%s\n' "$out"; exit 1; }]]
                       ${DECKTAG_GROFF} ${PROJECT_SOURCE_DIR}/docs/man/${page})
    endforeach()
  endif()
endif()

foreach(file README.md examples/veltra-names.txt examples/SAMPLE.DCK)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${file})
    install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${doc_dir})
  else()
    message(STATUS "Installation: no ${file} in this tree")
  endif()
endforeach()

# The sample data file is built by the target `sample`; a plain build
# makes it too, so that it is there to be installed.
if(TARGET sample)
  add_custom_target(sample_for_install ALL)
  add_dependencies(sample_for_install sample)
  install(FILES ${CMAKE_BINARY_DIR}/sample/VELTRA.FND DESTINATION ${doc_dir})
else()
  message(STATUS "Installation: no target sample in this tree")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
