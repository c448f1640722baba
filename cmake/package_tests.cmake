# The tests of what the package and `cmake --install` make of the build
# tree: the Debian changelog, the same package from the same source
# whenever it is made, and an install that the target uninstall takes
# back. The last two pack or install this tree, one at a time.

# CHANGELOG.md's items wrapped anew in the Debian changelog, a short
# line of the source included.
add_test(NAME package.debian_changelog_wraps_items_anew
  COMMAND sh -c [=["$0" -DSOURCE="$1/CHANGELOG.md" -DOUTPUT="$2" -DVERSION=2.0.0 \
                     "-DMAINTAINER=Maintainer <maintainer@example.org>" \
                     -P "$3" && "$0" -E compare_files "$2" "$1/debian-changelog.expected"]=]
          ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR}/tests/package
          ${CMAKE_BINARY_DIR}/doc/changelog-of-the-fixture
          ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)

add_test(NAME package.reproducible
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/reproducible_package.sh
          ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
add_test(NAME package.install_and_uninstall
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/install_and_uninstall.sh
          ${CMAKE_BINARY_DIR})
set_tests_properties(package.reproducible package.install_and_uninstall
  PROPERTIES RESOURCE_LOCK build_tree_install TIMEOUT 120)
