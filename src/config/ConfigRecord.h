#pragma once

#include "settings/LaunchSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fw::config {

// How a field of a configuration record is written and read.
enum class FieldKind {
    Option,   // #TRUE# or #FALSE#
    CheckBox, // 0, 1 or 2
    Text,     // between double quotes, unescaped
    Slider,   // a plain decimal number
};

struct ConfigField {
    int number; // 1 to 50, the place in the record
    std::string_view name;
    FieldKind kind;
    // Where the user finds the setting: the text beside or on its control (a
    // check box that only says "On" or "Yes" goes by its heading), and its tab.
    std::string_view label;
    std::string_view tab;
};

inline constexpr std::size_t kFieldCount = 50;

// The 50 fields of a configuration record, in record order.
inline constexpr std::array<ConfigField, kFieldCount> kConfigFields{{
    {1, "optNoAction", FieldKind::Option, "No action", "Fenwarde Feature"},
    {2, "optMinimize", FieldKind::Option, "Minimize", "Fenwarde Feature"},
    {3, "optFenwardeEnd", FieldKind::Option, "Fenwarde End", "Fenwarde Feature"},
    {4, "txtDisketteA", FieldKind::Text, "Diskette A", "Locations"},
    {5, "txtDisketteB", FieldKind::Text, "Diskette B", "Locations"},
    {6, "txtHd1", FieldKind::Text, "Harddisk 1", "Locations"},
    {7, "txtHd2", FieldKind::Text, "Harddisk 2", "Locations"},
    {8, "txtHd3", FieldKind::Text, "Harddisk 3", "Locations"},
    {9, "txtHd4", FieldKind::Text, "Harddisk 4", "Locations"},
    {10, "txtTos100", FieldKind::Text, "Tos v1.00", "Locations"},
    {11, "txtTos102", FieldKind::Text, "Tos v1.02", "Locations"},
    {12, "txtTos104", FieldKind::Text, "Tos v1.04", "Locations"},
    {13, "txtTos162", FieldKind::Text, "Tos v1.62", "Locations"},
    {14, "txtTos206", FieldKind::Text, "Tos v2.06", "Locations"},
    {15, "txtPaCifiST", FieldKind::Text, "PaCifiST", "Locations"},
    {16, "txtFenwarde", FieldKind::Text, "Fenwarde", "Locations"},
    {17, "chkSTdisk", FieldKind::CheckBox, "Use PC A: As ST A", "Locations"},
    {18, "chkDisableB", FieldKind::CheckBox, "Disable ST Drive B", "Locations"},
    {19, "sldFrame", FieldKind::Slider, "Set Refreshrate", "Display Options"},
    {20, "chkTruecolor", FieldKind::CheckBox, "Set Truecolor", "Display Options"},
    {21, "optColour", FieldKind::Option, "Colour", "Display Options"},
    {22, "optMonochrome", FieldKind::Option, "Monochrome", "Display Options"},
    {23, "chkFastvideo", FieldKind::CheckBox, "Set Fastvideo", "Display Options"},
    {24, "optScreenMode", FieldKind::Option, "Screen Mode", "Display Options"},
    {25, "optLineMode", FieldKind::Option, "Line Mode", "Display Options"},
    {26, "optCustomMode", FieldKind::Option, "Custom Mode", "Display Options"},
    {27, "optMixedMode", FieldKind::Option, "Mixed Mode", "Display Options"},
    {28, "opt1MB", FieldKind::Option, "1 MB", "Memory/Sound"},
    {29, "opt2MB", FieldKind::Option, "2 MB", "Memory/Sound"},
    {30, "opt4MB", FieldKind::Option, "4 MB", "Memory/Sound"},
    {31, "opt6MB", FieldKind::Option, "6 MB", "Memory/Sound"},
    {32, "opt8MB", FieldKind::Option, "8 MB", "Memory/Sound"},
    {33, "opt10MB", FieldKind::Option, "10 MB", "Memory/Sound"},
    {34, "opt12MB", FieldKind::Option, "12 MB", "Memory/Sound"},
    {35, "opt14MB", FieldKind::Option, "14 MB", "Memory/Sound"},
    {36, "chkSoundchip", FieldKind::CheckBox, "Soundchip", "Memory/Sound"},
    {37, "chkSamples", FieldKind::CheckBox, "Samples", "Memory/Sound"},
    {38, "sldVol", FieldKind::Slider, "Volume", "Memory/Sound"},
    {39, "chkSerial", FieldKind::CheckBox, "Serial Ports", "Ports (Coms, LPT)"},
    {40, "chkParallel", FieldKind::CheckBox, "Parallel port", "Ports (Coms, LPT)"},
    {41, "chkIntMouse", FieldKind::CheckBox, "Internal PaCifiST Mouse-driver", "Ports (Coms, LPT)"},
    {42, "optCom1", FieldKind::Option, "Com Port 1", "Ports (Coms, LPT)"},
    {43, "optCom2", FieldKind::Option, "Com Port 2", "Ports (Coms, LPT)"},
    {44, "sldSens", FieldKind::Slider, "Sensitivity", "Ports (Coms, LPT)"},
    {45, "chkJoystick", FieldKind::CheckBox, "Set Joystick Emulation", "Ports (Coms, LPT)"},
    {46, "chkAutorun", FieldKind::CheckBox, "Autorun", "System"},
    {47, "sldDelay", FieldKind::Slider, "Delay", "Keyboard"},
    {48, "chkLED", FieldKind::CheckBox, "Set LED Emulation", "Keyboard"},
    {49, "chkMaxSpeed", FieldKind::CheckBox, "Max Speed", "System"},
    {50, "chkYMrec", FieldKind::CheckBox, "Allocate memory for YM recording", "Memory/Sound"},
}};

// The last field is read as text and kept in this many characters before it
// becomes a number.
inline constexpr std::size_t kLastFieldWidth = 3;

// The controls of one form that the 50 fields hold, in record order.
class ConfigRecord {
public:
    // Throws std::logic_error when the form lacks a control of the table.
    explicit ConfigRecord(const settings::LaunchSettings& settings);

    const ConfigField& field(std::size_t index) const { return kConfigFields[index]; }

    // Typed access; the index must be a field of that kind.
    forms::OptionButton& option(std::size_t index) const;
    forms::CheckBox& checkBox(std::size_t index) const;
    forms::TextBox& text(std::size_t index) const;
    forms::Slider& slider(std::size_t index) const;

private:
    std::array<forms::Control*, kFieldCount> controls_{};
};

// Why a text cannot go into a configuration record (a line end or another
// control character would break the record, a double quote would end the
// text early when it is read, and the file holds text only), or nothing when
// it can. The tab is allowed.
std::optional<std::string> textProblem(std::string_view text);

// A piece of a file or a setting, made safe to show in a message: control
// characters and bytes that are not UTF-8 become \xNN, and a long piece is cut.
std::string shown(std::string_view text, std::size_t maxCharacters = 40);

// "field 7 (Harddisk 2 on Locations)"
std::string fieldLabel(const ConfigField& field);

} // namespace fw::config
