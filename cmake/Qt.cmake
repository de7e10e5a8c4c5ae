# The Qt half of the program: platform services on Qt Core, the window on Qt
# Widgets, the program itself and the tests that need Qt.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
set(CMAKE_AUTOMOC ON)

include(cmake/QtCore.cmake)

file(GLOB_RECURSE FENWARDE_UI_SOURCES CONFIGURE_DEPENDS src/ui/*.cpp src/ui/*.h)
add_library(fenwarde_ui STATIC ${FENWARDE_UI_SOURCES})
target_link_libraries(fenwarde_ui PUBLIC fenwarde_platform_qt Qt6::Widgets)

# The window's pictures, kept in the program as ready pixels that a tool makes
# from their PNG files at build time: showing them reads no PNG at start.
add_executable(picture_pixels tools/PicturePixels.cpp)
target_link_libraries(picture_pixels PRIVATE Qt6::Gui)
set(FENWARDE_PICTURES banner small fenwarde32)
list(TRANSFORM FENWARDE_PICTURES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/resources/)
list(TRANSFORM FENWARDE_PICTURES APPEND .png)
set(FENWARDE_PICTURE_PIXELS ${CMAKE_CURRENT_BINARY_DIR}/PicturePixels.cpp)
add_custom_command(OUTPUT ${FENWARDE_PICTURE_PIXELS}
  COMMAND picture_pixels ${FENWARDE_PICTURE_PIXELS} ${FENWARDE_PICTURES}
  DEPENDS picture_pixels ${FENWARDE_PICTURES}
  COMMENT "Turning the window's pictures into pixels" VERBATIM)
set_source_files_properties(${FENWARDE_PICTURE_PIXELS} PROPERTIES SKIP_AUTOGEN ON)
target_sources(fenwarde_ui PRIVATE ${FENWARDE_PICTURE_PIXELS})

# Links `target` to the pkg-config module `module` and defines `define` for
# it, when the module is there; without it the target builds as well.
find_package(PkgConfig QUIET)
function(fenwarde_optional_module target module define)
  if(NOT PkgConfig_FOUND)
    return()
  endif()
  pkg_check_modules(${module}_MODULE QUIET IMPORTED_TARGET ${module})
  if(${module}_MODULE_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::${module}_MODULE)
    target_compile_definitions(${target} PRIVATE ${define})
  endif()
endfunction()

# On X11 the window asks the window manager for its frame before it shows.
fenwarde_optional_module(fenwarde_ui xcb FENWARDE_X11)

add_executable(fenwarde src/main.cpp)
target_link_libraries(fenwarde PRIVATE fenwarde_ui)
# Where Qt draws text through fontconfig, the program reads its configuration
# on a second thread while Qt connects to the display.
fenwarde_optional_module(fenwarde fontconfig FENWARDE_WARM_FONTCONFIG)

# Widget tests: one QtTest program per file, run offscreen.
set(FENWARDE_UI_TEST_HOME ${CMAKE_CURRENT_BINARY_DIR}/ui-test-home)
file(MAKE_DIRECTORY ${FENWARDE_UI_TEST_HOME})
file(GLOB FENWARDE_UI_TESTS CONFIGURE_DEPENDS tests/ui/*.cpp)
foreach(source ${FENWARDE_UI_TESTS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(ui_${name} ${source})
  target_include_directories(ui_${name} PRIVATE tests/ui tests/unit)
  target_link_libraries(ui_${name} PRIVATE fenwarde_ui Qt6::Test)
  add_test(NAME ui_${name} COMMAND ui_${name})
  # A home of their own: Qt's file dialogs keep their state there.
  set_tests_properties(ui_${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${FENWARDE_UI_TEST_HOME};XDG_CONFIG_HOME=${FENWARDE_UI_TEST_HOME}/.config")
endforeach()
# The pictures' test reads their PNG files, and counts the PNGs that Qt
# decodes through a libpng function of its own, which it exports.
target_compile_definitions(ui_PicturesTest PRIVATE FENWARDE_RESOURCES="${CMAKE_CURRENT_SOURCE_DIR}/resources")
set_target_properties(ui_PicturesTest PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(ui_PicturesTest PRIVATE ${CMAKE_DL_LIBS})

# End-to-end tests: the built program in a real X server. A second program
# drags files onto it, as a file manager would.
add_executable(drag_source tests/e2e/lib/drag_source.cpp)
target_link_libraries(drag_source PRIVATE Qt6::Widgets)
file(GLOB FENWARDE_E2E_TESTS CONFIGURE_DEPENDS tests/e2e/*.sh)
foreach(script ${FENWARDE_E2E_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND ${script} $<TARGET_FILE:fenwarde>)
  set_tests_properties(e2e_${name} PROPERTIES ENVIRONMENT "DRAG_SOURCE=$<TARGET_FILE:drag_source>")
  set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)
endforeach()

# A bare Qt window of the main window's size, the yardstick of bench/startup.py.
add_executable(bare_window bench/qt/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)

# A keystroke in the library window's search box over 10,000 set-ups (offscreen).
if(FENWARDE_BENCHMARKS)
  add_executable(LibrarySearchBench bench/qt/LibrarySearchBench.cpp)
  target_include_directories(LibrarySearchBench PRIVATE tests/unit)
  target_link_libraries(LibrarySearchBench PRIVATE fenwarde_ui benchmark::benchmark)
endif()
