# The program's command line: a configuration file to open in the window, and
# the headless forms --go and --print-ini (Qt Core only, no display needed).
if(NOT TARGET fenwarde_platform_qt)
  return()
endif()

file(GLOB FENWARDE_CLI_SOURCES CONFIGURE_DEPENDS src/cli/*.cpp)
add_library(fenwarde_cli STATIC ${FENWARDE_CLI_SOURCES})
target_link_libraries(fenwarde_cli PUBLIC fenwarde_platform_qt)
target_compile_definitions(fenwarde_cli PRIVATE FENWARDE_VERSION="${PROJECT_VERSION}")

# GoogleTest on the window form of the command line, with fake services.
file(GLOB FENWARDE_CLI_UNIT_TESTS CONFIGURE_DEPENDS tests/cli/*.cpp)
if(FENWARDE_CLI_UNIT_TESTS)
  add_executable(cli_tests ${FENWARDE_CLI_UNIT_TESTS})
  target_include_directories(cli_tests PRIVATE tests/unit)
  target_link_libraries(cli_tests PRIVATE fenwarde_cli GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60)
endif()

# The rest needs the program itself.
if(NOT TARGET fenwarde)
  return()
endif()
target_link_libraries(fenwarde PRIVATE fenwarde_cli)
include(cmake/StartupOrder.cmake)

# Shell tests of the built program, run with its path as $1.
file(GLOB FENWARDE_CLI_TESTS CONFIGURE_DEPENDS tests/cli/*.sh)
foreach(script ${FENWARDE_CLI_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME cli_${name} COMMAND ${script} $<TARGET_FILE:fenwarde>)
  set_tests_properties(cli_${name} PROPERTIES TIMEOUT 120)
endforeach()

# "--go" through the real DOSBox with the DOS test double.
add_test(NAME dosbox_go COMMAND ${CMAKE_SOURCE_DIR}/tests/dosbox/go.sh $<TARGET_FILE:fenwarde>
                                ${FENWARDE_DOS_DOUBLE_DIR})
set_tests_properties(dosbox_go PROPERTIES TIMEOUT 180)
add_test(NAME dosbox_window COMMAND ${CMAKE_SOURCE_DIR}/tests/dosbox/window.sh $<TARGET_FILE:fenwarde>
                                    ${FENWARDE_DOS_DOUBLE_DIR})
set_tests_properties(dosbox_window PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)
# A game in an archive: unpacked for the run, the saved disk written back.
add_test(NAME dosbox_archive COMMAND ${CMAKE_SOURCE_DIR}/tests/dosbox/archive.sh $<TARGET_FILE:fenwarde>
                                     ${FENWARDE_DOS_DOUBLE_DIR})
set_tests_properties(dosbox_archive PROPERTIES TIMEOUT 120)
# The library window, by real keys, starting a set-up inside the real DOSBox.
add_test(NAME dosbox_library COMMAND ${CMAKE_SOURCE_DIR}/tests/dosbox/library.sh $<TARGET_FILE:fenwarde>
                                     ${FENWARDE_DOS_DOUBLE_DIR})
set_tests_properties(dosbox_library PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)
