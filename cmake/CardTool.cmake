# One tool of the suite: its card logic (no Qt) as <tool>_logic, its window as
# <tool>_window, the program <tool>, and two test programs: <tool>_tests for
# the card logic, without Qt, and <tool>_window_tests on the offscreen platform.
# The window stands on the card tools' frame unless WINDOW_BASE names the bare
# window layer (kt_window). The program is installed with its desktop entry,
# icon and man page.
#
#   add_card_tool(kt_wenden
#     LOGIC card_turner.cpp drehe_karte.cpp
#     WINDOW kt_wendenU.cpp
#     TESTS tests/card_turner_test.cpp
#     WINDOW_TESTS tests/klapp_window_test.cpp)
function(add_card_tool tool)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WINDOW_BASE" "LOGIC;WINDOW;TESTS;WINDOW_TESTS")
  if(NOT arg_WINDOW_BASE)
    set(arg_WINDOW_BASE kt_frame)
  endif()
  if(arg_WINDOW_BASE STREQUAL kt_frame)
    set(window_testing kt_frame_testing)
  else()
    set(window_testing kt_window_testing kt_testing)
  endif()

  add_library(${tool}_logic STATIC ${arg_LOGIC})
  target_include_directories(${tool}_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${tool}_logic PUBLIC kt_cards)
  # The fuzz and web builds take the card logic alone.
  if(KT_LOGIC_ONLY)
    return()
  endif()

  add_library(${tool}_window STATIC ${arg_WINDOW})
  target_link_libraries(${tool}_window PUBLIC ${tool}_logic ${arg_WINDOW_BASE})

  add_executable(${tool} main.cpp)
  target_link_libraries(${tool} PRIVATE ${tool}_window)
  install_program(${tool} WINDOW)

  add_executable(${tool}_tests ${arg_TESTS})
  target_link_libraries(${tool}_tests PRIVATE ${tool}_logic kt_testing GTest::gtest_main)
  gtest_discover_tests(${tool}_tests PROPERTIES ${KT_TEST_PROPERTIES})

  add_executable(${tool}_window_tests ${arg_WINDOW_TESTS})
  target_link_libraries(${tool}_window_tests PRIVATE ${tool}_window ${window_testing})
  gtest_discover_tests(${tool}_window_tests PROPERTIES ${KT_TEST_PROPERTIES})
endfunction()
