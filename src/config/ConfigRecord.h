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
};

inline constexpr std::size_t kFieldCount = 50;

// The 50 fields of a configuration record, in record order.
inline constexpr std::array<ConfigField, kFieldCount> kConfigFields{{
    {1, "optNoAction", FieldKind::Option},
    {2, "optMinimize", FieldKind::Option},
    {3, "optFenwardeEnd", FieldKind::Option},
    {4, "txtDisketteA", FieldKind::Text},
    {5, "txtDisketteB", FieldKind::Text},
    {6, "txtHd1", FieldKind::Text},
    {7, "txtHd2", FieldKind::Text},
    {8, "txtHd3", FieldKind::Text},
    {9, "txtHd4", FieldKind::Text},
    {10, "txtTos100", FieldKind::Text},
    {11, "txtTos102", FieldKind::Text},
    {12, "txtTos104", FieldKind::Text},
    {13, "txtTos162", FieldKind::Text},
    {14, "txtTos206", FieldKind::Text},
    {15, "txtPaCifiST", FieldKind::Text},
    {16, "txtFenwarde", FieldKind::Text},
    {17, "chkSTdisk", FieldKind::CheckBox},
    {18, "chkDisableB", FieldKind::CheckBox},
    {19, "sldFrame", FieldKind::Slider},
    {20, "chkTruecolor", FieldKind::CheckBox},
    {21, "optColour", FieldKind::Option},
    {22, "optMonochrome", FieldKind::Option},
    {23, "chkFastvideo", FieldKind::CheckBox},
    {24, "optScreenMode", FieldKind::Option},
    {25, "optLineMode", FieldKind::Option},
    {26, "optCustomMode", FieldKind::Option},
    {27, "optMixedMode", FieldKind::Option},
    {28, "opt1MB", FieldKind::Option},
    {29, "opt2MB", FieldKind::Option},
    {30, "opt4MB", FieldKind::Option},
    {31, "opt6MB", FieldKind::Option},
    {32, "opt8MB", FieldKind::Option},
    {33, "opt10MB", FieldKind::Option},
    {34, "opt12MB", FieldKind::Option},
    {35, "opt14MB", FieldKind::Option},
    {36, "chkSoundchip", FieldKind::CheckBox},
    {37, "chkSamples", FieldKind::CheckBox},
    {38, "sldVol", FieldKind::Slider},
    {39, "chkSerial", FieldKind::CheckBox},
    {40, "chkParallel", FieldKind::CheckBox},
    {41, "chkIntMouse", FieldKind::CheckBox},
    {42, "optCom1", FieldKind::Option},
    {43, "optCom2", FieldKind::Option},
    {44, "sldSens", FieldKind::Slider},
    {45, "chkJoystick", FieldKind::CheckBox},
    {46, "chkAutorun", FieldKind::CheckBox},
    {47, "sldDelay", FieldKind::Slider},
    {48, "chkLED", FieldKind::CheckBox},
    {49, "chkMaxSpeed", FieldKind::CheckBox},
    {50, "chkYMrec", FieldKind::CheckBox},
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
// control character would break the record, and the file holds text only),
// or nothing when it can. The tab is allowed.
std::optional<std::string> textProblem(std::string_view text);

// A piece of a file or a setting, made safe to show in a message: control
// characters and bytes that are not UTF-8 become \xNN, and a long piece is cut.
std::string shown(std::string_view text, std::size_t maxCharacters = 40);

// "field 17 (chkSTdisk)"
std::string fieldLabel(const ConfigField& field);

} // namespace fw::config
