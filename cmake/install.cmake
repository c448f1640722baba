# What `cmake --install` puts where: the program, its data file tool
# and its language server in bin/, their manual pages in
# share/man/man1/, the user's guide as the page decktag-guide(7) in
# share/man/man7/ and as text, their bash completions in
# share/bash-completion/completions/, the copyright file and the
# changelog in share/doc/decktag/, and the sample deck, the sample names
# list and the data file built from it in share/doc/decktag/examples/,
# which no run needs: the user copies them into a directory of their
# own. The Debian package is made from the same rules. The Windows build is
# installed and packed by install_windows.cmake instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/install_windows.cmake)
  return()
endif()
include(GNUInstallDirs)

foreach(program decktag decktag-dict decktag-lsp)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    message(STATUS "Installation: no target ${program} in this tree")
  endif()
endforeach()
# A stripped install (the package's) also leaves out the compiler's
# version notes in the .comment section: they tell the user nothing.
if(CMAKE_OBJCOPY)
  install(CODE "set(DECKTAG_OBJCOPY \"${CMAKE_OBJCOPY}\")
                set(DECKTAG_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/strip_comment.cmake)
endif()

# Manual pages and the changelog are installed compressed, as Debian
# keeps them; without gzip they go in as they are.
find_program(DECKTAG_GZIP gzip)
set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)

# Appends to `list` the file to install for `source` under the name
# `name` in doc_build_dir: its gzipped copy, or `source` itself.
function(decktag_compressed source name list)
  if(NOT DECKTAG_GZIP)
    set(${list} ${${list}} ${source} PARENT_SCOPE)
    return()
  endif()
  # -n keeps the file name and time out of the archive, so that the
  # same text always compresses to the same bytes.
  add_custom_command(
    OUTPUT ${doc_build_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_build_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${doc_build_dir}/${name}
    COMMAND ${DECKTAG_GZIP} -9 -n -f ${doc_build_dir}/${name}
    DEPENDS ${source}
    VERBATIM)
  set(${list} ${${list}} ${doc_build_dir}/${name}.gz PARENT_SCOPE)
endfunction()

set(man_pages)
foreach(page decktag.1 decktag-dict.1 decktag-lsp.1)
  decktag_compressed(${PROJECT_SOURCE_DIR}/docs/man/${page} ${page} man_pages)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The user's guide is a manual page of its own too, decktag-guide(7),
# which the other pages name: man finds it where the user looks.
decktag_compressed(${PROJECT_SOURCE_DIR}/docs/user-guide.roff decktag-guide.7
                   guide_page)
list(APPEND man_pages ${guide_page})
install(FILES ${guide_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)

# The completion of each program's command line in bash, in the folder
# where bash-completion loads it from when the program is first
# completed.
install(FILES ${PROJECT_SOURCE_DIR}/completion/decktag
              ${PROJECT_SOURCE_DIR}/completion/decktag-dict
              ${PROJECT_SOURCE_DIR}/completion/decktag-lsp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Every manual page and the user's guide are checked as a reader meets
# them; the tools of those checks are needed wherever the tests are.
include(${CMAKE_CURRENT_LIST_DIR}/manual_page_tests.cmake)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/decktag)
set(doc_files)

# The user's guide, rendered as plain text for the reader at a terminal
# and compressed, as Debian keeps documents of its size.
include(${CMAKE_CURRENT_LIST_DIR}/user_guide.cmake)
set(guide)
decktag_user_guide(${doc_build_dir}/guide/user-guide.txt guide)
decktag_compressed(${guide} user-guide.txt doc_files)

# The copyright file in the machine-readable form Debian reads, its
# licence text taken from LICENSE.
include(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake)
decktag_write_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${doc_build_dir}/copyright)
list(APPEND doc_files ${doc_build_dir}/copyright)

# The changelog, in Debian's form, from CHANGELOG.md.
set(DECKTAG_PACKAGE_MAINTAINER "decktag developers <decktag@example.org>"
    CACHE STRING "Maintainer of the Debian package and its changelog")
add_custom_command(
  OUTPUT ${doc_build_dir}/changelog-source
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${doc_build_dir}/changelog-source
          -DVERSION=${PROJECT_VERSION}
          "-DMAINTAINER=${DECKTAG_PACKAGE_MAINTAINER}"
          -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  VERBATIM)
decktag_compressed(${doc_build_dir}/changelog-source changelog doc_files)
if(BUILD_TESTING)
  # A CHANGELOG.md whose newest entry is another version is refused.
  add_test(NAME changelog_of_another_version_is_refused
           COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                   -DOUTPUT=${doc_build_dir}/changelog-of-another-version
                   -DVERSION=${PROJECT_VERSION}.1 -DMAINTAINER=nobody
                   -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)
  set_tests_properties(changelog_of_another_version_is_refused
                       PROPERTIES PASS_REGULAR_EXPRESSION "the newest entry is")
  # Its groups (Added, Changed, Fixed) are kept in the Debian form.
  add_test(NAME changelog_groups_in_the_debian_form
           COMMAND ${CMAKE_COMMAND}
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/changelog-test
                   -P ${PROJECT_SOURCE_DIR}/tests/changelog/debian_changelog_test.cmake)
endif()

add_custom_target(documents ALL DEPENDS ${man_pages} ${doc_files})
install(FILES ${doc_files} DESTINATION ${doc_dir})

set(examples_dir ${doc_dir}/examples)
foreach(file examples/veltra-names.txt examples/SAMPLE.DCK)
  install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${examples_dir})
endforeach()

# The sample data file is built by the target `sample`; a plain build
# makes it too, so that it is there to be installed.
if(TARGET sample)
  add_custom_target(sample_for_install ALL)
  add_dependencies(sample_for_install sample)
  install(FILES ${CMAKE_BINARY_DIR}/sample/VELTRA.FND DESTINATION ${examples_dir})
else()
  message(STATUS "Installation: no target sample in this tree")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)

# `cmake --build build --target uninstall` removes what the last
# `cmake --install` of this tree put in place, as the install's own
# record lists it. install_manifest.txt cannot serve: it leaves out
# DESTDIR, and every cpack run writes it anew with the package's paths
# (/usr/bin/decktag, ...), which a removal after it would take from an
# installed package. This step is the last of the install, so that the
# record holds every file.
set(install_record ${CMAKE_BINARY_DIR}/install_record.txt)
install(CODE "set(DECKTAG_INSTALL_RECORD \"${install_record}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${install_record}
          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  VERBATIM)
if(BUILD_TESTING)
  include(${CMAKE_CURRENT_LIST_DIR}/package_tests.cmake)
endif()
