/*
 * Holds the main window's controls as plain members that can be reached in three ways: directly by
 * member, by name through find(), or in order through controls(). The TOS slots are a further view
 * that gathers the controls belonging to one version. The list and the slots only point at members
 * of the same object, so they own nothing and stay valid just as long as that object lives. Option
 * buttons are tied to a group object at construction, which makes the order of declaration matter.
 */
#pragma once

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/Slider.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"
#include "settings/LaunchAction.h"
#include "settings/TosSlot.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fw::settings {

// Every control of the main window with its design value, plus the two values
// the main window keeps beside them. Member names are the control names.
//
// The design values are those the controls have before the startup sequence
// runs; frmMain::Form_Load turns them into the startup values.
class LaunchSettings {
public:
    LaunchSettings();
    // A copied list and copied slots would still point at the controls of the source object, so
    // changes made through the copy would land in the wrong one. Deleting the copy operations also
    // keeps the compiler from supplying moves, which would have the same trouble.
    LaunchSettings(const LaunchSettings&) = delete;
    LaunchSettings& operator=(const LaunchSettings&) = delete;

    // Tab control
    forms::TabControl SSTab1{"SSTab1", 8};

    // Tab 0, "Fenwarde Feature"
    forms::TextBox txtLoad{"txtLoad"};
    forms::CommandButton cmdLoad{"cmdLoad"};
    forms::CommandButton cmdSave{"cmdSave"};
    forms::OptionGroup launchGroup;
    // Members are constructed in the order of their declaration, so the group has to stand above
    // the buttons that receive it. The same holds for the other groups below.
    forms::OptionButton optNoAction{"optNoAction", launchGroup};
    forms::OptionButton optMinimize{"optMinimize", launchGroup};
    forms::OptionButton optFenwardeEnd{"optFenwardeEnd", launchGroup};
    forms::CommandButton cmdGo{"cmdGo"};
    forms::ListBox lstINI{"lstINI"};

    // Tab 1, "Locations"
    forms::TextBox txtDisketteA{"txtDisketteA"};
    forms::TextBox txtDisketteB{"txtDisketteB"};
    forms::TextBox txtHd1{"txtHd1"};
    forms::TextBox txtHd2{"txtHd2"};
    forms::TextBox txtHd3{"txtHd3"};
    forms::TextBox txtHd4{"txtHd4"};
    // The slot for 1.00 points at this box, at optDTos100 and at Command7; the other four versions
    // follow the same pattern, ending with txtTos206, optDTos206 and Command11.
    forms::TextBox txtTos100{"txtTos100"};
    forms::TextBox txtTos102{"txtTos102"};
    forms::TextBox txtTos104{"txtTos104"};
    forms::TextBox txtTos162{"txtTos162"};
    forms::TextBox txtTos206{"txtTos206"};
    forms::TextBox txtPaCifiST{"txtPaCifiST"};
    forms::TextBox txtFenwarde{"txtFenwarde"};
    forms::CommandButton cmdDisketteA{"cmdDisketteA"};
    forms::CommandButton cmdDisketteB{"cmdDisketteB"};
    forms::CommandButton cmdHD1{"cmdHD1"};
    forms::CommandButton Command4{"Command4"};
    forms::CommandButton Command5{"Command5"};
    forms::CommandButton Command6{"Command6"};
    // Command7 to Command11 are tied to the TOS slots in order, so renaming or reordering them
    // means changing the slot table in the constructor too.
    forms::CommandButton Command7{"Command7"};
    forms::CommandButton Command8{"Command8"};
    forms::CommandButton Command9{"Command9"};
    forms::CommandButton Command10{"Command10"};
    forms::CommandButton Command11{"Command11"};
    forms::CommandButton Command14{"Command14"};
    forms::CommandButton Command15{"Command15"};
    forms::CheckBox chkSTdisk{"chkSTdisk"};
    forms::CheckBox chkDisableB{"chkDisableB"};
    forms::OptionGroup defaultTosGroup;
    // The constructor selects none of these five, so they keep the button's own default until
    // other code chooses one.
    forms::OptionButton optDTos100{"optDTos100", defaultTosGroup};
    forms::OptionButton optDTos102{"optDTos102", defaultTosGroup};
    forms::OptionButton optDTos104{"optDTos104", defaultTosGroup};
    forms::OptionButton optDTos162{"optDTos162", defaultTosGroup};
    forms::OptionButton optDTos206{"optDTos206", defaultTosGroup};

    // Tab 2, "Display Options"
    forms::OptionGroup renderGroup;
    // The constructor sets this button, and likewise optColour and opt1MB in their groups.
    forms::OptionButton optScreenMode{"optScreenMode", renderGroup};
    forms::OptionButton optLineMode{"optLineMode", renderGroup};
    forms::OptionButton optCustomMode{"optCustomMode", renderGroup};
    forms::OptionButton optMixedMode{"optMixedMode", renderGroup};
    forms::Slider sldFrame{"sldFrame", {1, 10, 1, 2}, 1};
    forms::Label lblFrame{"lblFrame"};
    forms::CheckBox chkTruecolor{"chkTruecolor"};
    forms::OptionGroup colourGroup;
    forms::OptionButton optColour{"optColour", colourGroup};
    forms::OptionButton optMonochrome{"optMonochrome", colourGroup};
    forms::CheckBox chkFastvideo{"chkFastvideo"};

    // Tab 3, "Memory/Sound"
    forms::OptionGroup memoryGroup;
    forms::OptionButton opt1MB{"opt1MB", memoryGroup};
    forms::OptionButton opt2MB{"opt2MB", memoryGroup};
    forms::OptionButton opt4MB{"opt4MB", memoryGroup};
    forms::OptionButton opt6MB{"opt6MB", memoryGroup};
    forms::OptionButton opt8MB{"opt8MB", memoryGroup};
    forms::OptionButton opt10MB{"opt10MB", memoryGroup};
    forms::OptionButton opt12MB{"opt12MB", memoryGroup};
    forms::OptionButton opt14MB{"opt14MB", memoryGroup};
    forms::CheckBox chkSoundchip{"chkSoundchip"};
    forms::CheckBox chkSamples{"chkSamples"};
    forms::Slider sldVol{"sldVol", {0, 255, 1, 5}, 0};
    forms::TextBox txtVol{"txtVol"};
    forms::CheckBox chkYMrec{"chkYMrec"};

    // Tab 4, "Ports (Coms, LPT)"
    forms::CheckBox chkSerial{"chkSerial"};
    forms::CheckBox chkParallel{"chkParallel"};
    forms::CheckBox chkJoystick{"chkJoystick"};
    forms::CheckBox chkIntMouse{"chkIntMouse"};
    forms::OptionGroup comGroup;
    // As with the default TOS buttons, the constructor leaves both COM choices at the button's own
    // default.
    forms::OptionButton optCom1{"optCom1", comGroup};
    forms::OptionButton optCom2{"optCom2", comGroup};
    forms::Slider sldSens{"sldSens", {0, 10, 1, 2}, 0};
    forms::TextBox txtSens{"txtSens"};

    // Tab 5, "System"
    forms::CheckBox chkAutorun{"chkAutorun"};
    forms::CheckBox chkMaxSpeed{"chkMaxSpeed"};

    // Tab 6, "Keyboard"
    forms::Slider sldDelay{"sldDelay", {1, 10, 1, 2}, 1};
    forms::TextBox txtDelay{"txtDelay"};
    forms::CheckBox chkLED{"chkLED"};

    // Values kept beside the controls.
    std::int16_t TruecolorFlag = 0;
    // Neither this value nor TruecolorFlag is a control, so code that walks controls() or asks
    // find() does not reach them and has to handle them by member.
    std::int16_t Mousecom = 0;

    // The five TOS slots in their fixed order 1.00, 1.02, 1.04, 1.62, 2.06.
    const std::array<TosSlot, 5>& tosSlots() const { return tosSlots_; }

    // What "Go !" does around the start of the emulator.
    LaunchAction launchAction() const;

    // Every control, in declaration order.
    const std::vector<forms::Control*>& controls() const { return controls_; }
    // The control with this name, or nullptr.
    forms::Control* find(std::string_view name) const;
    // The null result has two causes: no control has the name, or the control is not a T. For
    // example, find<forms::Slider>("sldVol") gives the slider, while
    // find<forms::CheckBox>("sldVol") gives nullptr. The inner call picks the plain overload,
    // because T cannot be deduced from a name alone.
    template <typename T> T* find(std::string_view name) const { return dynamic_cast<T*>(find(name)); }

private:
    // Filled in the constructor's initializer list, in the version order that tosSlots() promises.
    std::array<TosSlot, 5> tosSlots_;
    // The pointers are not const, so even a const LaunchSettings hands out controls that can be
    // changed.
    std::vector<forms::Control*> controls_;
};

} // namespace fw::settings
