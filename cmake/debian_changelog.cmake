# Writes the Debian changelog of the package from CHANGELOG.md.
#
#   cmake -DSOURCE=CHANGELOG.md -DOUTPUT=changelog -DVERSION=1.2.0
#         -DMAINTAINER="name <address>" -P debian_changelog.cmake
#
# An entry of CHANGELOG.md is a heading "## VERSION (YYYY-MM-DD)" and
# items beginning with "- ", continued on lines indented by two blanks,
# grouped or not under headings "### Added", "### Changed", "### Fixed".
# A group becomes an item "* Added:" of the Debian entry with the group's
# items under it as "- ", so that the package tells what kind of change
# each is, as CHANGELOG.md does.
# The newest entry comes first and must be the project's version, so
# that the package never ships a changelog that does not tell of it.

foreach(variable SOURCE OUTPUT VERSION MAINTAINER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "debian_changelog.cmake needs -D${variable}=...")
  endif()
endforeach()

# The weekday of a date (0 Sunday ... 6 Saturday), by Zeller's rule.
function(weekday_of year month day out)
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR k "${year} % 100")
  math(EXPR j "${year} / 100")
  math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
  # Zeller counts from Saturday.
  math(EXPR weekday "(${h} + 6) % 7")
  set(${out} ${weekday} PARENT_SCOPE)
endfunction()

set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

set(text "")
set(entry_open FALSE)
set(first_version "")
# The trailer of the entry being written, added before the next one.
set(trailer "")

# An item's words, wrapped anew into lines of at most 76 columns: the
# line breaks of CHANGELOG.md are those of its own indentation, and a
# short line there would stand as a broken one here.
set(width 76)
# `first` begins its first line, `indent` the others.
function(wrapped words first indent out)
  set(lines "")
  set(lead "${first}")
  string(LENGTH "${lead}" lead_length)
  math(EXPR room "${width} - ${lead_length}")
  string(LENGTH "${words}" left)
  while(left GREATER room)
    string(SUBSTRING "${words}" 0 ${room} head)
    # A blank right after the room's end ends the line there too.
    string(SUBSTRING "${words}" ${room} 1 next)
    if(next STREQUAL " ")
      set(cut ${room})
    else()
      string(FIND "${head}" " " cut REVERSE)
      if(cut LESS 1)
        # A word longer than a line stands on a line of its own.
        string(FIND "${words}" " " cut)
        if(cut LESS 1)
          break()
        endif()
      endif()
    endif()
    string(SUBSTRING "${words}" 0 ${cut} line)
    math(EXPR rest "${cut} + 1")
    string(SUBSTRING "${words}" ${rest} -1 words)
    string(APPEND lines "${lead}${line}\n")
    set(lead "${indent}")
    string(LENGTH "${lead}" lead_length)
    math(EXPR room "${width} - ${lead_length}")
    string(LENGTH "${words}" left)
  endwhile()
  string(APPEND lines "${lead}${words}\n")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

macro(close_item)
  if(NOT item STREQUAL "")
    wrapped("${item}" "${item_start}" "${item_indent}" item_lines)
    string(APPEND text "${item_lines}")
    set(item "")
  endif()
endmacro()

set(item "")
# How an item and its continuation lines begin: "* " at the top of an
# entry, "- " within a group.
set(item_start "  * ")
set(item_indent "    ")
file(STRINGS ${SOURCE} lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9A-Za-z.+~-]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    close_item()
    string(APPEND text "${trailer}")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    math(EXPR month "${CMAKE_MATCH_3}")
    math(EXPR day "${CMAKE_MATCH_4}")
    if(first_version STREQUAL "")
      set(first_version ${version})
    endif()
    weekday_of(${year} ${month} ${day} weekday)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(date "${weekday_name}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000")
    string(APPEND text "decktag (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
    set(entry_open TRUE)
    set(item_start "  * ")
    set(item_indent "    ")
  elseif(entry_open AND line MATCHES "^### (.+)$")
    close_item()
    string(APPEND text "  * ${CMAKE_MATCH_1}:\n")
    set(item_start "    - ")
    set(item_indent "      ")
  elseif(entry_open AND line MATCHES "^- (.*)$")
    close_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(entry_open AND NOT item STREQUAL "" AND line MATCHES "^  +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "${SOURCE}: heading not of the form \"## VERSION (YYYY-MM-DD)\": ${line}")
  endif()
endforeach()
close_item()
string(APPEND text "${trailer}")

if(NOT first_version STREQUAL VERSION)
  message(FATAL_ERROR "${SOURCE}: the newest entry is \"${first_version}\", "
                      "the project's version is ${VERSION}")
endif()
string(REGEX REPLACE "\n\n$" "\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
