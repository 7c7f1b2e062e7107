# What a program brings to the desktop, in the standard places under the
# install prefix: the program itself, its man page, and for a window its
# desktop entry and icon (also as PNGs). Each program keeps these files in its
# own folder, named after the program: kt_wenden.desktop, kt_wenden.svg,
# kt_wenden.1.scd.
include(GNUInstallDirs)

find_program(KT_SCDOC scdoc REQUIRED)
find_program(KT_RSVG_CONVERT rsvg-convert REQUIRED)

# The sizes at which desktops look for an icon in the hicolor theme.
set(KT_ICON_SIZES 16 22 24 32 48 64 128 256)

# Installs the icon <name>.svg of the context (apps, mimetypes) into the
# hicolor theme: the SVG itself, and PNGs rendered from it at build time at
# every size, for desktops and programs that cannot read SVG.
function(install_icon svg context)
  get_filename_component(name ${svg} NAME_WE)
  set(pngs)
  foreach(size IN LISTS KT_ICON_SIZES)
    set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${context})
    set(png ${folder}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${KT_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Icon ${name} at ${size}x${size}"
      VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${name}_icons ALL DEPENDS ${pngs})
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context})
endfunction()

# Turns the man page source <name>.1.scd into roff, compressed as Debian keeps
# man pages, and installs it into section 1.
function(add_man_page name source)
  set(page ${CMAKE_BINARY_DIR}/man/${name}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    # man's .TH turns hyphenation on again, with English patterns that
    # break German words where they do not break; .nh after it keeps them whole.
    COMMAND sh -c "'${KT_SCDOC}' < '${source}' | sed '/^\\.TH /a .nh' | gzip -9n > '${page}'"
    DEPENDS ${source}
    COMMENT "Man page ${name}(1)"
    VERBATIM)
  add_custom_target(${name}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# Installs the program <tool> with its man page; a window program also with its
# desktop entry and its icon in the hicolor theme. Each is a file of the
# program's folder named after it; the program joins the list of programs
# (build/tools.txt) as a window or a command.
function(install_program tool)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW" "" "")
  set(files ${tool}.1.scd)
  set(kind command)
  if(arg_WINDOW)
    list(APPEND files ${tool}.desktop ${tool}.svg)
    set(kind window)
  endif()
  foreach(file IN LISTS files)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${tool}: ${file} is missing in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KT_PROGRAMS ${tool})
  set_property(GLOBAL PROPERTY KT_PROGRAM_${tool}_KIND ${kind})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY KT_PROGRAM_${tool}_FOLDER ${folder})

  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_man_page(${tool} ${CMAKE_CURRENT_SOURCE_DIR}/${tool}.1.scd)
  if(arg_WINDOW)
    install(FILES ${tool}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install_icon(${CMAKE_CURRENT_SOURCE_DIR}/${tool}.svg apps)
  endif()
endfunction()
