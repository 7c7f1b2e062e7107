# The Debian package kartei-tools (make package): everything the install rules
# put in place, under /usr, with its copyright file and changelog. Its
# dependencies come from the programs' shared libraries (dpkg-shlibdeps), plus
# what the windows load at run time: Qt's German translations, the fonts they
# are laid out with, and Qt's SVG plugins, which draw the icon theme's SVG
# icons (in libqt6svg6 up to Qt 6.4, in qt6-svg-plugins from Debian 13 on).
#
# The maintainer is a placeholder at a domain that never resolves (.invalid,
# RFC 2606); whoever publishes the package sets their own address:
#   cmake -DKT_MAINTAINER="Name <address>" ...
set(KT_MAINTAINER "Kartei Tools developers <maintainers@kartei-tools.invalid>"
  CACHE STRING "Maintainer named in the Debian package")
# The first packaging of each version.
set(KT_DEBIAN_REVISION 1)
set(KT_DEBIAN_VERSION ${PROJECT_VERSION}-${KT_DEBIAN_REVISION})

string(SUBSTRING ${KT_RELEASE_DATE} 0 4 KT_COPYRIGHT_YEAR)
execute_process(COMMAND date --utc --rfc-email --date ${KT_RELEASE_DATE}
  OUTPUT_VARIABLE KT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(doc ${CMAKE_INSTALL_DATADIR}/doc/kartei-tools)
configure_file(${PROJECT_SOURCE_DIR}/desktop/copyright ${CMAKE_BINARY_DIR}/package/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/changelog.in ${CMAKE_BINARY_DIR}/package/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  COMMAND gzip -9nf --keep ${CMAKE_BINARY_DIR}/package/changelog.Debian
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian
  VERBATIM)
add_custom_target(kt_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  DESTINATION ${doc})
# What lintian asks of a package for Debian's own archive that this one is not.
install(FILES ${PROJECT_SOURCE_DIR}/desktop/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kartei-tools)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kartei-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KT_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabel-Karteien ansehen, umdrehen, teilen, verbinden und umwandeln")
# The description names every tool of the list with what it does: first the
# card tools, which kartei also runs, then the others (the viewer).
function(wrap_text var width text)
  # Words, with a semicolon kept apart from CMake's list separator.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(lines)
  set(line)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if("${line}" STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND lines "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND lines "${line}")
  string(REPLACE "${semicolon}" ";" lines "${lines}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()
get_tools(card_tools WITH_COMMAND)
get_tools(other_tools WITHOUT_COMMAND)
set(card_tools_named)
foreach(tool IN LISTS card_tools)
  get_property(summary GLOBAL PROPERTY KT_TOOL_${tool}_SUMMARY)
  if(NOT "${card_tools_named}" STREQUAL "")
    string(APPEND card_tools_named ", ")
  endif()
  string(APPEND card_tools_named "${tool} ${summary}")
endforeach()
list(LENGTH card_tools count)
set(numbers zero one two three four five six seven eight nine ten eleven twelve)
list(GET numbers ${count} count)
string(SUBSTRING ${count} 0 1 initial)
string(TOUPPER ${initial} initial)
string(SUBSTRING ${count} 1 -1 rest)
wrap_text(CPACK_PACKAGE_DESCRIPTION 78
  "${initial}${rest} small desktop tools with a German user interface that maintain the \
vocabulary card files of the lerno sermo vocabulary system: ${card_tools_named}. \
Every tool writes its result into a new file beside its source. \
The command-line program kartei shows and checks card files, exports them to \
CSV, Anki text and Anki packages, imports CSV, and runs the ${count} tools' work \
on many files at once.")
foreach(tool IN LISTS other_tools)
  get_property(summary GLOBAL PROPERTY KT_TOOL_${tool}_SUMMARY)
  wrap_text(paragraph 78 "${tool} ${summary}.")
  string(APPEND CPACK_PACKAGE_DESCRIPTION "\n${paragraph}")
endforeach()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcsv is loaded when a table is first read, not linked, so the package
# names the Debian package of the library file the build found.
get_filename_component(KT_CSV_FILE ${KT_CSV_LIBRARY} REALPATH)
execute_process(COMMAND dpkg-query --search ${KT_CSV_FILE}
  OUTPUT_VARIABLE KT_CSV_PACKAGE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^([^:]+):.*$" "\\1" KT_CSV_PACKAGE "${KT_CSV_PACKAGE}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "${KT_CSV_PACKAGE}, qt6-translations-l10n, fonts-liberation2, qt6-svg-plugins | libqt6svg6 (<< 6.5~)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
