# libFuzzer targets: one program per tests/fuzz/*.cpp, built with clang. The
# core gets coverage instrumentation; AddressSanitizer and
# UndefinedBehaviorSanitizer are on for the core and the targets.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "FENWARDE_FUZZ needs clang++ (the fuzz preset sets it)")
endif()

set(FENWARDE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_compile_options(fenwarde_core PRIVATE -fsanitize=fuzzer-no-link ${FENWARDE_FUZZ_SANITIZERS})
target_link_options(fenwarde_core INTERFACE -fsanitize=address,undefined)

file(GLOB FENWARDE_FUZZERS CONFIGURE_DEPENDS tests/fuzz/*.cpp)
foreach(source ${FENWARDE_FUZZERS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE tests/unit)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${FENWARDE_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE fenwarde_core)
endforeach()
