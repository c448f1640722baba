# Optimisation across the components at link time, in the optimised
# builds. Every card passes through a dozen small steps of as many
# components (reader, classifier, status line, console, writer); seen
# together the compiler puts most of them in place, and the calls and
# copies between them go, without a change to the design. Sanitizer
# and fuzzing builds keep the plain compile, and a compiler that cannot
# do it builds as before.
if(DECKTAG_SANITIZE OR DECKTAG_FUZZ)
  return()
endif()
include(CheckIPOSupported)
check_ipo_supported(RESULT ipo_supported OUTPUT ipo_output LANGUAGES CXX)
if(NOT ipo_supported)
  message(STATUS "No link-time optimisation: ${ipo_output}")
  return()
endif()
foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ON)
endforeach()
