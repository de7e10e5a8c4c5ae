# The program's start-up code, laid out together. Linux maps a program's code
# in runs of 64 KiB around each first use, so start-up code spread over the
# whole program brings nearly all of it into memory at start, also the code
# that a session may never run (the DOSBox run, the command line, the
# pickers). cmake/startup-order.txt lists the functions that run while the
# window starts (bench/startup_order.py writes it); GNU gold puts them side by
# side. Without gold, with another compiler or in a debug build, the program
# is linked as usual; an out-of-date list only lays out less well.
option(FENWARDE_STARTUP_ORDER "Lay out the start-up code of the program together (GNU gold)" ON)
if(NOT FENWARDE_STARTUP_ORDER OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" FENWARDE_HAS_GOLD)
if(NOT FENWARDE_HAS_GOLD)
  return()
endif()
# A section of its own for each function, so that the linker can place it.
foreach(target fenwarde_core fenwarde_platform_qt fenwarde_cli fenwarde_ui fenwarde)
  target_compile_options(${target} PRIVATE -ffunction-sections)
endforeach()
set(FENWARDE_STARTUP_ORDER_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/startup-order.txt)
target_link_options(fenwarde PRIVATE -fuse-ld=gold "LINKER:--section-ordering-file=${FENWARDE_STARTUP_ORDER_FILE}")
set_property(TARGET fenwarde APPEND PROPERTY LINK_DEPENDS ${FENWARDE_STARTUP_ORDER_FILE})
