# The one list of the suite's tools. A tool is a folder named after its work
# whose CMakeLists.txt calls add_card_tool once, and one add_subdirectory line
# in the top CMakeLists.txt. The call builds the tool and records it; all that
# names the tools takes them from the record (get_tools): kartei's links, the
# web edition's, the screenshots and open-with tests, the bench's window
# starts, the AppStream metadata, the package description, and through
# write_tool_list the Makefile, the desktop and package checks, the
# screenshots' own check and kt_window_start. What the record cannot fill
# in (a tool's pictures, its kartei subcommand, its run in the web edition,
# ...) cmake/tests/tool_places_test.py checks for every tool.
#
# A tool: its card logic (no Qt) as <tool>_logic, its window as <tool>_window,
# the program <tool>, and two test programs: <tool>_tests for the card logic,
# without Qt, and <tool>_window_tests on the offscreen platform. The window
# stands on the card tools' frame unless WINDOW_BASE names the bare window
# layer (kt_window). The program is installed with its desktop entry, icon and
# man page from the tool's folder (install_program). COMMAND names kartei's
# subcommand that runs the tool's card logic (none for the viewer); SUMMARY
# says in English what the tool does, after its name, for the package.
#
#   add_card_tool(kt_wenden
#     COMMAND wenden
#     SUMMARY "turns every card over"
#     LOGIC card_turner.cpp drehe_karte.cpp
#     WINDOW kt_wendenU.cpp
#     TESTS tests/card_turner_test.cpp
#     WINDOW_TESTS tests/klapp_window_test.cpp)
#
# Without KT_WINDOWS (the fuzz build) only the card logic is built; without
# BUILD_TESTING no test program.
function(add_card_tool tool)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WINDOW_BASE;COMMAND;SUMMARY" "LOGIC;WINDOW;TESTS;WINDOW_TESTS")
  if(NOT arg_SUMMARY)
    message(FATAL_ERROR "add_card_tool(${tool}): SUMMARY says what the tool does, for the package")
  endif()
  if(NOT arg_WINDOW_BASE)
    set(arg_WINDOW_BASE kt_frame)
  endif()
  if(arg_WINDOW_BASE STREQUAL kt_frame)
    set(window_testing kt_frame_testing)
  else()
    set(window_testing kt_window_testing kt_testing)
  endif()

  set_property(GLOBAL APPEND PROPERTY KT_TOOLS ${tool})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY KT_TOOL_${tool}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY KT_TOOL_${tool}_LOGIC ${tool}_logic)
  set_property(GLOBAL PROPERTY KT_TOOL_${tool}_WINDOW ${tool}_window)
  set_property(GLOBAL PROPERTY KT_TOOL_${tool}_COMMAND "${arg_COMMAND}")
  set_property(GLOBAL PROPERTY KT_TOOL_${tool}_SUMMARY "${arg_SUMMARY}")

  add_library(${tool}_logic STATIC ${arg_LOGIC})
  target_include_directories(${tool}_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${tool}_logic PUBLIC kt_cards)
  if(BUILD_TESTING)
    add_executable(${tool}_tests ${arg_TESTS})
    target_link_libraries(${tool}_tests PRIVATE ${tool}_logic kt_testing GTest::gtest_main)
    gtest_discover_tests(${tool}_tests PROPERTIES ${KT_TEST_PROPERTIES})
  endif()
  if(NOT KT_WINDOWS)
    return()
  endif()

  add_library(${tool}_window STATIC ${arg_WINDOW})
  target_link_libraries(${tool}_window PUBLIC ${tool}_logic ${arg_WINDOW_BASE})

  add_executable(${tool} main.cpp)
  target_link_libraries(${tool} PRIVATE ${tool}_window)
  install_program(${tool} WINDOW)
  # The window's icon at every size of the theme, the PNGs that
  # install_program renders, built in (ProgramIcon in window/application.h).
  set(icons)
  foreach(size IN LISTS KT_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${tool}.png)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${size}.png)
    list(APPEND icons ${png})
  endforeach()
  qt_add_resources(${tool}_window ${tool}_icon PREFIX /icons/${tool} FILES ${icons})

  if(BUILD_TESTING)
    add_executable(${tool}_window_tests ${arg_WINDOW_TESTS})
    target_link_libraries(${tool}_window_tests PRIVATE ${tool}_window ${window_testing})
    gtest_discover_tests(${tool}_window_tests PROPERTIES ${KT_TEST_PROPERTIES})
  endif()
endfunction()

# Sets <var> to the tools in the order they were added, or with FIELD to that
# field of each (FOLDER, LOGIC, WINDOW, COMMAND; a SUMMARY may hold a
# semicolon, so it is read one tool at a time). WITH_COMMAND keeps the tools
# kartei runs, WITHOUT_COMMAND the others.
#
#   get_tools(logic FIELD LOGIC WITH_COMMAND)   # kt_wenden_logic kt_teilen_logic ...
function(get_tools var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_COMMAND;WITHOUT_COMMAND" "FIELD" "")
  get_property(tools GLOBAL PROPERTY KT_TOOLS)
  set(result)
  foreach(tool IN LISTS tools)
    get_property(command GLOBAL PROPERTY KT_TOOL_${tool}_COMMAND)
    if((arg_WITH_COMMAND AND NOT command) OR (arg_WITHOUT_COMMAND AND command))
      continue()
    endif()
    if(arg_FIELD)
      get_property(value GLOBAL PROPERTY KT_TOOL_${tool}_${arg_FIELD})
      list(APPEND result "${value}")
    else()
      list(APPEND result ${tool})
    endif()
  endforeach()
  set(${var} "${result}" PARENT_SCOPE)
endfunction()

# Writes what was recorded into the build folder, for what CMake does not
# reach: tools.txt, a program a line with its kind (window or command), its
# folder and kartei's subcommand for it (- for none), read by the Makefile and
# the desktop and package checks; and tool_list.h, the tools for C++ (the
# library kt_tool_list). Called once every program is added.
function(write_tool_list)
  get_property(programs GLOBAL PROPERTY KT_PROGRAMS)
  get_property(tools GLOBAL PROPERTY KT_TOOLS)
  set(lines)
  foreach(program IN LISTS programs)
    get_property(kind GLOBAL PROPERTY KT_PROGRAM_${program}_KIND)
    get_property(folder GLOBAL PROPERTY KT_PROGRAM_${program}_FOLDER)
    get_property(command GLOBAL PROPERTY KT_TOOL_${program}_COMMAND)
    if(NOT command)
      set(command -)
    endif()
    string(APPEND lines "${program} ${kind} ${folder} ${command}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tools.txt CONTENT "${lines}" @ONLY)

  set(entries)
  foreach(tool IN LISTS tools)
    get_property(command GLOBAL PROPERTY KT_TOOL_${tool}_COMMAND)
    string(APPEND entries "    {\"${tool}\", \"${command}\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tool_list/tool_list.h CONTENT
"// Written by CMake from the list of tools (cmake/CardTool.cmake).
#pragma once

#include <string_view>

// A tool of the suite: its program, and kartei's subcommand that runs its
// card logic (empty for none).
struct ListedTool {
    std::string_view program;
    std::string_view command;
};

inline constexpr ListedTool kToolList[] = {
${entries}};
" @ONLY)
  add_library(kt_tool_list INTERFACE)
  target_include_directories(kt_tool_list INTERFACE ${CMAKE_BINARY_DIR}/tool_list)
endfunction()
