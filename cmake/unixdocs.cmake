# The documents a Unix package carries beside the README, made at configure
# time from the project's own files (an edit to one of them makes the build
# configure again): the man pages, gzipped as man(1) reads them, and the Debian
# package's copyright (LICENSE in Debian's machine-readable form) and
# changelog.gz (CHANGELOG.md in Debian's changelog form). gzip runs with -9n:
# no name or time stamp inside, so the same sources give the same bytes.
#
# Sets lossless_man_pages and lossless_debian_docs to the files it made; with
# no gzip, the man pages are left plain and there are no Debian files.

find_program(GZIP_PROGRAM gzip)

set(lossless_unixdocs_dir ${CMAKE_CURRENT_BINARY_DIR}/unixdocs)
file(MAKE_DIRECTORY ${lossless_unixdocs_dir})

# out made by gzip -9n from in.
function(lossless_gzip in out)
  execute_process(COMMAND ${GZIP_PROGRAM} -9n -c ${in} OUTPUT_FILE ${out}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${in}")
  endif()
endfunction()

# The day of the week of a date, as Debian's changelog writes it (Zeller).
function(lossless_weekday year month day result)
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR h "(${day} + 13 * (${month} + 1) / 5 + ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} name)
  set(${result} ${name} PARENT_SCOPE)
endfunction()

set(lossless_man_pages)
set(lossless_debian_docs)
# The pages name the version in their footer.
foreach(page lossless.1 lossless-explain.1)
  configure_file(man/${page} ${lossless_unixdocs_dir}/${page} @ONLY)
  if(GZIP_PROGRAM)
    lossless_gzip(${lossless_unixdocs_dir}/${page} ${lossless_unixdocs_dir}/${page}.gz)
    list(APPEND lossless_man_pages ${lossless_unixdocs_dir}/${page}.gz)
  else()
    list(APPEND lossless_man_pages ${lossless_unixdocs_dir}/${page})
  endif()
endforeach()

# copyright: the notice's holder line becomes the Copyright field, the rest
# of LICENSE the Expat licence's text, indented, a blank line written " .".
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n" holder "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" terms "${licence}")
string(REGEX REPLACE "\n+$" "" terms "${terms}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(WRITE ${lossless_unixdocs_dir}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "${terms}\n")

# changelog: each "## VERSION (YYYY-MM-DD HH:MM UTC)" section of CHANGELOG.md
# becomes an entry (Debian wants the time: each entry newer than the last);
# its "- " items become "  * " items, their continuation lines indented
# alike; text before the first section is left out, as are the backquotes of
# code and an "## Unreleased" section, which no package has yet.
set(lossless_month_names - Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md history)
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" history "${history}")
string(REPLACE "`" "" history "${history}")
string(REPLACE "\n" ";" history "${history}")
set(changelog "")
set(entry_end "")
set(unreleased FALSE)
foreach(line IN LISTS history)
  string(REPLACE "${semicolon}" ";" line "${line}")
  if(line STREQUAL "## Unreleased" AND changelog STREQUAL "")
    set(unreleased TRUE)
  elseif(unreleased AND NOT line MATCHES "^## ")
  elseif(line MATCHES "^## ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+) ([0-9]+:[0-9]+) UTC\\)$")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    set(month ${CMAKE_MATCH_3})
    set(day ${CMAKE_MATCH_4})
    set(time ${CMAKE_MATCH_5})
    set(unreleased FALSE)
    string(REGEX REPLACE "^0" "" month "${month}")
    string(REGEX REPLACE "^0" "" day "${day}")
    lossless_weekday(${year} ${month} ${day} weekday)
    list(GET lossless_month_names ${month} month_name)
    string(APPEND changelog "${entry_end}${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    set(entry_end "\n -- ${CPACK_PACKAGE_CONTACT}  ${weekday}, ${day} ${month_name} ${year} ${time}:00 +0000\n\n")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "CHANGELOG.md: not VERSION (YYYY-MM-DD HH:MM UTC): ${line}")
  elseif(entry_end STREQUAL "" OR line STREQUAL "")
  elseif(line MATCHES "^- (.*)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  else()
    string(APPEND changelog "  ${line}\n")
  endif()
endforeach()
if(NOT changelog MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\)")
  message(FATAL_ERROR "CHANGELOG.md does not begin with ${PROJECT_VERSION}")
endif()
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}${entry_end}")
file(WRITE ${lossless_unixdocs_dir}/changelog "${changelog}")
if(GZIP_PROGRAM)
  lossless_gzip(${lossless_unixdocs_dir}/changelog ${lossless_unixdocs_dir}/changelog.gz)
  set(lossless_debian_docs ${lossless_unixdocs_dir}/copyright
                           ${lossless_unixdocs_dir}/changelog.gz)
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
  ${CMAKE_CURRENT_SOURCE_DIR}/man/lossless.1
  ${CMAKE_CURRENT_SOURCE_DIR}/man/lossless-explain.1)
