# Checks the includes of the sources under src/ against the layers:
#
#   cmake -DSOURCE_DIR=<src> -P check_includes.cmake
#
# 1. Only src/platform/posix/ includes the headers of the POSIX system
#    interface, only src/platform/windows/ those of Win32; everything
#    else, tests and test doubles included, is portable C++.
# 2. The product's folders include each other in one order only, from
#    the bottom up: a folder includes only folders before it in
#    `layers`. Of the platform the components see the contract alone:
#    a realisation of it (posix/, windows/) is included only by native/,
#    where the programs choose one for the system they are built for,
#    and native/ by the programs' folders only; the drawing part
#    (terminal/) is included by the realisations only. No folder
#    includes a program's folder (run/, tools/, lsp/): what two programs
#    share lies in a layer below them all. Tests (*_test.cpp) stand
#    above every layer and may include any.
# 3. Only src/lsp/ includes the JSON library: decktag and decktag-dict
#    depend on nothing but the standard library and the system.
# 4. Only the realisations and native/ test the system they are built
#    for (#if on _WIN32 and the like). A program whose texts differ by
#    system (decktag's help) is handed the system's kind as a value from
#    native/, so that both texts are tested on every system.
set(layers
  platform platform/terminal platform/posix platform/windows native
  support dictionary classify output analysis run tools lsp testing)
set(included_only_by_platform/posix native)
set(included_only_by_platform/windows native)
set(included_only_by_native run tools lsp)
set(included_only_by_platform/terminal platform/posix platform/windows)
set(programs run tools lsp)

set(posix_headers
  aio arpa/[a-z]+ dirent dlfcn fcntl fnmatch ftw glob grp langinfo libgen
  mqueue netdb netinet/[a-z]+ nl_types poll pthread pty pwd regex sched
  semaphore signal spawn strings sys/[a-z_]+ syslog termios unistd utime
  utmp wordexp)
list(JOIN posix_headers "|" posix_alternatives)
set(posix_include "#[ \t]*include[ \t]*<(${posix_alternatives})\\.h>")
set(windows_include "#[ \t]*include[ \t]*<(windows|winbase|wincon|winnt|io|conio|direct)\\.h>")
set(json_include "#[ \t]*include[ \t]*<nlohmann/")
set(system_test "^#[ \t]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__MINGW|_MSC_VER|__unix__|__linux__|__APPLE__)")
set(blind_to_the_system
  platform platform/terminal support dictionary classify output analysis
  run tools lsp)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)

# The layer of a source: its folder under src/.
function(layer_of path result)
  get_filename_component(folder ${path} DIRECTORY)
  set(${result} ${folder} PARENT_SCOPE)
endfunction()

set(faults)
foreach(source ${sources})
  layer_of(${source} layer)
  list(FIND blind_to_the_system ${layer} blind)
  if(blind GREATER -1 AND NOT source MATCHES "_test\\.cpp$")
    file(STRINGS ${SOURCE_DIR}/${source} tests REGEX "${system_test}")
    foreach(test ${tests})
      list(APPEND faults "${source}: ${layer} tests the system: ${test}")
    endforeach()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^#[ \t]*include")
  foreach(line ${lines})
    if(NOT layer STREQUAL "platform/posix" AND line MATCHES "${posix_include}")
      list(APPEND faults "${source}: POSIX header outside platform/posix: ${line}")
    endif()
    if(NOT layer STREQUAL "platform/windows" AND line MATCHES "${windows_include}")
      list(APPEND faults "${source}: Win32 header outside platform/windows: ${line}")
    endif()
    if(NOT layer STREQUAL "lsp" AND line MATCHES "${json_include}")
      list(APPEND faults "${source}: the JSON library outside lsp: ${line}")
    endif()
    if(source MATCHES "_test\\.cpp$")
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"(.+)/[^/]+\"")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(target STREQUAL layer)
      continue()
    endif()
    list(FIND layers ${layer} layer_index)
    list(FIND layers ${target} target_index)
    list(FIND programs ${target} program_index)
    if(layer_index LESS 0)
      list(APPEND faults "${source}: folder ${layer} is in no layer")
    elseif(target_index LESS 0 OR target_index GREATER layer_index)
      list(APPEND faults "${source}: ${layer} may not include ${target}: ${line}")
    elseif(program_index GREATER -1)
      list(APPEND faults
        "${source}: ${layer} may not include the program folder ${target}: ${line}")
    elseif(DEFINED included_only_by_${target})
      list(FIND included_only_by_${target} ${layer} allowed)
      if(allowed LESS 0)
        list(JOIN included_only_by_${target} " and " includers)
        list(APPEND faults "${source}: only ${includers} include ${target}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "Includes against the layers:\n${report}")
endif()
message(STATUS "${count} sources: every include keeps to the layers")
