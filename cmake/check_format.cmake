# Checks that every C++ source of the project is laid out as
# .clang-format says:
#
#   cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<project> -P check_format.cmake
#
# Without a clang-format 14, the version the layout was made with (another
# lays some lines out otherwise), it says so and the test is skipped.
set(folders src tests bench fuzz)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
if(NOT CLANG_FORMAT)
  # The test's SKIP_REGULAR_EXPRESSION.
  message("clang-format 14 not found: the layout of the sources is not "
          "checked (apt-get install clang-format-14)")
  return()
endif()

set(sources)
foreach(folder ${folders})
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

execute_process(
  COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status
  ERROR_VARIABLE findings)
list(LENGTH sources count)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Sources not laid out as .clang-format says (mend with "
                      "${CLANG_FORMAT} -i FILE):\n${findings}")
endif()
message(STATUS "${count} sources: every one laid out as .clang-format says")
