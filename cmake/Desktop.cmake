# What a program brings to the desktop, in the standard places under the
# install prefix: the program itself, its man page, and for a window its
# desktop entry and icon. Each tool keeps these files in its own folder,
# named after the program: kt_wenden.desktop, kt_wenden.svg, kt_wenden.1.scd.
include(GNUInstallDirs)

find_program(KT_SCDOC scdoc REQUIRED)

# Turns the man page source <name>.1.scd into roff, compressed as Debian keeps
# man pages, and installs it into section 1.
function(add_man_page name source)
  set(page ${CMAKE_BINARY_DIR}/man/${name}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "'${KT_SCDOC}' < '${source}' | gzip -9n > '${page}'"
    DEPENDS ${source}
    COMMENT "Man page ${name}(1)"
    VERBATIM)
  add_custom_target(${name}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# Installs the program <tool> with its man page; a window program also with its
# desktop entry and its icon in the hicolor theme.
function(install_program tool)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW" "" "")
  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_man_page(${tool} ${CMAKE_CURRENT_SOURCE_DIR}/${tool}.1.scd)
  if(arg_WINDOW)
    install(FILES ${tool}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${tool}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endfunction()
