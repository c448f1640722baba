# Cross-builds decktag for 64-bit Windows with Debian's mingw-w64:
#
#   cmake -S . -B build-windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DGTest_DIR=<GoogleTest cross-built and installed>/lib/cmake/GTest
#
# The posix thread model of the compiler is the one with std::thread and
# std::mutex, which GoogleTest needs. Everything is linked statically,
# so the programs need no run-time library beside them. Tests run under
# Wine through cmake/wine-run, which ctest and gtest_discover_tests call
# in front of every test program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DECKTAG_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DECKTAG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DECKTAG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DECKTAG_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DECKTAG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine-prefix)
