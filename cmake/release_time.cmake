# The time of the release: midnight UTC of the date of the newest entry
# of CHANGELOG.md, "## VERSION (YYYY-MM-DD)", in seconds since 1970.
# A package made without SOURCE_DATE_EPOCH takes its time from it, as
# Debian takes it from the changelog, so that two builds of one source
# give the same bytes.
function(decktag_release_time changelog out)
  file(STRINGS ${changelog} heading LIMIT_COUNT 1
       REGEX "^## [0-9A-Za-z.+~-]+ \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$")
  if(NOT heading MATCHES "\\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
    message(FATAL_ERROR "${changelog}: no entry \"## VERSION (YYYY-MM-DD)\"")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # Days since 1970-01-01 of a date of the Gregorian calendar, counted
  # in years that begin on 1 March, so that the leap day ends a year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  if(month GREATER 2)
    math(EXPR shifted_month "${month} - 3")
  else()
    math(EXPR shifted_month "${month} + 9")
  endif()
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR seconds "${days} * 86400")
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()
