# Checks that the shipped programs hold none of the test doubles:
#
#   cmake -DNM=<nm> -DTESTING_DIR=<src/testing> -DWITNESS=<a test program>
#         -DPROGRAMS=<program,...> -P check_no_test_doubles.cmake
#
# The doubles are the classes and structs the headers of src/testing
# define. `nm -C` of every program must name none of them, and for a
# stripped program, which has no symbols left, neither may the type
# names of its classes with virtual functions. The witness, a test
# program linked with the testing library, must show some, so that a
# check that can find nothing does not pass.
foreach(variable NM TESTING_DIR WITNESS PROGRAMS)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} not given")
  endif()
endforeach()

file(GLOB headers ${TESTING_DIR}/*.h)
set(doubles)
foreach(header ${headers})
  file(STRINGS ${header} lines REGEX "^(class|struct) [A-Za-z0-9_]+")
  foreach(line ${lines})
    string(REGEX REPLACE "^(class|struct) ([A-Za-z0-9_]+).*" "\\2" name "${line}")
    list(APPEND doubles ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES doubles)
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
if(NOT doubles)
  message(FATAL_ERROR "no test doubles found in ${TESTING_DIR}")
endif()

# The doubles that `nm -C` or the type names name in `program`.
function(doubles_in program result)
  execute_process(COMMAND ${NM} -C ${program}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -C ${program} failed: ${errors}")
  endif()
  file(STRINGS ${program} type_names REGEX "7decktag[0-9]+[A-Za-z]")
  set(found)
  foreach(name ${doubles})
    string(LENGTH ${name} length)
    if(symbols MATCHES "decktag::${name}[^A-Za-z0-9_]" OR
       type_names MATCHES "7decktag${length}${name}E")
      list(APPEND found ${name})
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

doubles_in(${WITNESS} witnessed)
if(NOT witnessed)
  message(FATAL_ERROR "${WITNESS} names no test double: the check finds nothing")
endif()
foreach(program ${PROGRAMS})
  doubles_in(${program} found)
  if(found)
    list(JOIN found ", " names)
    message(FATAL_ERROR "${program} holds test doubles: ${names}")
  endif()
endforeach()
list(JOIN doubles ", " names)
message(STATUS "no test double in ${PROGRAMS} (looked for ${names})")
