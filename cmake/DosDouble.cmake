# The DOS test double of the emulator program (tests/dos/fakepac.asm), a .COM
# image named pacifist.exe, in three builds:
#   ${FENWARDE_DOS_DOUBLE_DIR}/pacifist.exe        exits with errorlevel 0
#   ${FENWARDE_DOS_DOUBLE_DIR}/hang/pacifist.exe   writes its log, never ends
#   ${FENWARDE_DOS_DOUBLE_DIR}/exit3/pacifist.exe  exits with errorlevel 3
#   ${FENWARDE_DOS_DOUBLE_DIR}/writea/pacifist.exe saves onto its drive A image
# nasm is required: without it configuring stops, so the tests that run the
# double in DOSBox are never left out unnoticed.
find_program(NASM_EXECUTABLE nasm REQUIRED)

set(FENWARDE_DOS_DOUBLE_DIR ${CMAKE_BINARY_DIR}/tests/dos)
set(FENWARDE_DOS_DOUBLE_SOURCE ${CMAKE_SOURCE_DIR}/tests/dos/fakepac.asm)
set(FENWARDE_DOS_DOUBLES)
foreach(variant "" hang exit3 writea)
  if(variant STREQUAL "")
    set(dir ${FENWARDE_DOS_DOUBLE_DIR})
    set(defines)
  elseif(variant STREQUAL hang)
    set(dir ${FENWARDE_DOS_DOUBLE_DIR}/hang)
    set(defines -DHANG)
  elseif(variant STREQUAL writea)
    set(dir ${FENWARDE_DOS_DOUBLE_DIR}/writea)
    set(defines -DWRITEA)
  else()
    set(dir ${FENWARDE_DOS_DOUBLE_DIR}/exit3)
    set(defines -DEXITCODE=3)
  endif()
  add_custom_command(
    OUTPUT ${dir}/pacifist.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${NASM_EXECUTABLE} -f bin -w+all -Werror ${defines} -o ${dir}/pacifist.exe
            ${FENWARDE_DOS_DOUBLE_SOURCE}
    DEPENDS ${FENWARDE_DOS_DOUBLE_SOURCE}
    COMMENT "Assembling the DOS test double ${variant}"
    VERBATIM)
  list(APPEND FENWARDE_DOS_DOUBLES ${dir}/pacifist.exe)
endforeach()
add_custom_target(dos_double ALL DEPENDS ${FENWARDE_DOS_DOUBLES})

# The double in the real DOSBox.
file(GLOB FENWARDE_DOSBOX_TESTS CONFIGURE_DEPENDS tests/dosbox/*_test.sh)
foreach(script ${FENWARDE_DOSBOX_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME dosbox_${name} COMMAND ${script} ${FENWARDE_DOS_DOUBLE_DIR})
  set_tests_properties(dosbox_${name} PROPERTIES TIMEOUT 120)
endforeach()
