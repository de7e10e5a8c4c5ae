# The platform services on Qt Core and their tests, which need no window: the
# files, the process start, the run settings and the command line.
find_package(Qt6 REQUIRED COMPONENTS Core)
set(CMAKE_AUTOMOC ON)

file(GLOB FENWARDE_PLATFORM_QT_SOURCES CONFIGURE_DEPENDS src/platform/qt/*.cpp)
add_library(fenwarde_platform_qt STATIC ${FENWARDE_PLATFORM_QT_SOURCES})
target_link_libraries(fenwarde_platform_qt PUBLIC fenwarde_core Qt6::Core)

# Tests of the real Qt services (files, processes) without a display.
file(GLOB FENWARDE_INTEGRATION_TESTS CONFIGURE_DEPENDS tests/integration/*.cpp)
if(FENWARDE_INTEGRATION_TESTS)
  add_executable(integration_tests ${FENWARDE_INTEGRATION_TESTS})
  target_include_directories(integration_tests PRIVATE tests/unit tests/integration)
  target_link_libraries(integration_tests PRIVATE fenwarde_platform_qt PkgConfig::LIBARCHIVE GTest::gtest GTest::gmock
                                                  GTest::gtest_main)
  gtest_discover_tests(integration_tests DISCOVERY_TIMEOUT 60)
endif()
