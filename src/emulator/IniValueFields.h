#pragma once

#include "emulator/FixedField.h"

namespace fw::emulator {

// The fixed-width value fields that every composition fills from the settings.
// They feed the INI lines and the emulator's two command-line switches, and
// hold the values of the last composition until the next one.
struct IniValueFields {
    FixedField YmrecordSwitch{10};
    FixedField MaxspeedSwitch{10};
    FixedField Mount1{255};
    FixedField Mount2{255};
    FixedField Mount3{255};
    FixedField Mount4{255};
    FixedField ImageA{255};
    FixedField ImageB{255};
    FixedField Truecolor{3};
    FixedField Monochrome{3};
    FixedField Render{10};
    FixedField Leds{3};
    FixedField Sound{3};
    FixedField Samples{3};
    FixedField Ramsize{3};
    FixedField Serial{3};
    FixedField Parallel{3};
    FixedField Joystick{3};
    FixedField Internalmouse{3};
    FixedField Pcdrive{3};
    FixedField Autorun{3};
    FixedField Fastvideo{3};
};

} // namespace fw::emulator
