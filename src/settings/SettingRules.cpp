/*
 * Keeps dependent launch settings in step when a control is used. bind() connects the controls to
 * the handlers below, and nothing here runs on an event until it has been called. A handler reads
 * the control's new value from the shared LaunchSettings and writes the controls that depend on
 * it, so the settings object holds all the values. Volume and sensitivity run both ways between
 * slider and text box. TOS path edits and tab clicks go out through the two Composition callbacks.
 */
#include "settings/SettingRules.h"

#include <string>

namespace fw::settings {

// The settings are held by reference and must outlive this object. The callbacks are moved in and
// owned here; both must be callable, because std::function throws when an empty one is called.
SettingRules::SettingRules(LaunchSettings& settings, Composition composition)
    : s_(settings), composition_(std::move(composition)) {}

void SettingRules::bind() {
    // The actions capture this, so the object has to stay alive and in place for as long as the
    // controls can fire them.
    s_.chkSTdisk.setClickAction([this] { chkSTdisk_Click(); });
    s_.chkDisableB.setClickAction([this] { chkDisableB_Click(); });
    s_.chkIntMouse.setClickAction([this] { chkIntMouse_Click(); });
    s_.optCom1.setClickAction([this] { optCom1_Click(); });
    s_.optCom2.setClickAction([this] { optCom2_Click(); });
    s_.optColour.setClickAction([this] { optColour_Click(); });
    s_.optMonochrome.setClickAction([this] { optMonochrome_Click(); });
    s_.sldVol.setChangeAction([this] { SldVol_Change(); });
    s_.sldVol.setScrollAction([this] { SldVol_Scroll(); });
    s_.sldSens.setChangeAction([this] { sldSens_Change(); });
    s_.sldSens.setScrollAction([this] { sldSens_Scroll(); });
    s_.sldDelay.setChangeAction([this] { sldDelay_Change(); });
    s_.sldDelay.setScrollAction([this] { sldDelay_Scroll(); });
    s_.sldFrame.setChangeAction([this] { sldFrame_Change(); });
    s_.sldFrame.setScrollAction([this] { sldFrame_Scroll(); });
    s_.txtVol.setChangeAction([this] { txtVol_Change(); });
    s_.txtSens.setChangeAction([this] { txtSens_Change(); });
    s_.txtTos100.setChangeAction([this] { txtTos100_Change(); });
    s_.txtTos102.setChangeAction([this] { txtTos102_Change(); });
    s_.txtTos104.setChangeAction([this] { txtTos104_Change(); });
    s_.txtTos162.setChangeAction([this] { txtTos162_Change(); });
    s_.txtTos206.setChangeAction([this] { txtTos206_Change(); });
    s_.SSTab1.setClickAction([this](int previousTab) { SSTab1_Click(previousTab); });
}

// Drive rules: exactly 1 greys the box and its Browse button and empties the
// box; 0 or 2 enables both and leaves the text alone.
void SettingRules::driveRule(const forms::CheckBox& check, forms::TextBox& path,
                             forms::CommandButton& browse) {
    // Ticking the box loses the typed path for good: going back to 0 or 2 enables the box again
    // but does not bring the text back.
    if (check.value() == 1) {
        path.setEnabled(false);
        browse.setEnabled(false);
        path.setText({});
    } else {
        path.setEnabled(true);
        browse.setEnabled(true);
    }
}

void SettingRules::chkSTdisk_Click() { driveRule(s_.chkSTdisk, s_.txtDisketteA, s_.cmdDisketteA); }
void SettingRules::chkDisableB_Click() { driveRule(s_.chkDisableB, s_.txtDisketteB, s_.cmdDisketteB); }

void SettingRules::chkIntMouse_Click() {
    // Any non-zero value counts as on, the same test comRule makes, so the button chosen here also
    // passes that rule. Turning the mouse off clears both buttons and leaves no port chosen.
    if (s_.chkIntMouse.value() != 0) {
        s_.optCom1.setValue(true);
    } else {
        s_.optCom1.setValue(false);
        s_.optCom2.setValue(false);
    }
}

// A COM button stays chosen only while the internal mouse driver is on.
void SettingRules::comRule(forms::OptionButton& clicked) { clicked.setValue(s_.chkIntMouse.value() != 0); }
void SettingRules::optCom1_Click() { comRule(s_.optCom1); }
void SettingRules::optCom2_Click() { comRule(s_.optCom2); }

void SettingRules::optColour_Click() {
    s_.chkTruecolor.setEnabled(true);
    s_.chkTruecolor.setValue(1);
    // The flag is written beside the check box in both colour handlers, so after either click the
    // two agree: 1 and 1 here, 0 and 0 for monochrome.
    s_.TruecolorFlag = 1;
}

void SettingRules::optMonochrome_Click() {
    s_.chkTruecolor.setEnabled(false);
    s_.chkTruecolor.setValue(0);
    s_.TruecolorFlag = 0;
}

void SettingRules::SldVol_Change() { s_.txtVol.setText(std::to_string(s_.sldVol.value())); }
void SettingRules::SldVol_Scroll() { SldVol_Change(); }
void SettingRules::sldSens_Change() { s_.txtSens.setText(std::to_string(s_.sldSens.value())); }
void SettingRules::sldSens_Scroll() { sldSens_Change(); }
// Delay goes one way: bind() gives txtDelay no change action, so typing there does not move the
// slider through these rules.
void SettingRules::sldDelay_Change() { s_.txtDelay.setText(std::to_string(s_.sldDelay.value())); }
void SettingRules::sldDelay_Scroll() { sldDelay_Change(); }
void SettingRules::sldFrame_Change() { s_.lblFrame.setCaption(std::to_string(s_.sldFrame.value())); }
void SettingRules::sldFrame_Scroll() { sldFrame_Change(); }

// With a slider from 0 to 100, "007" gives 7, while "101" fails at its third digit, when 10
// becomes 101. Signs, spaces and decimal points fail as non-digits. On failure value is left
// untouched, so callers must test the result before using it.
bool SettingRules::parseSliderText(const std::string& text, const forms::Slider& slider,
                                   std::int32_t& value) {
    if (text.empty()) return false;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
        if (number > slider.max()) return false; // also keeps long digit runs from overflowing
    }
    // The lower bound can be tested only on the finished number: with a minimum of 10, "15" passes
    // through 1 on its way.
    if (!slider.inRange(number)) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

void SettingRules::textToSlider(const forms::TextBox& box, forms::Slider& slider) {
    std::int32_t value = 0;
    // Half-typed or invalid text is ignored, not corrected, so the box may for a while show
    // something other than the slider's value.
    if (parseSliderText(box.text(), slider, value)) slider.setValue(value);
}

void SettingRules::txtVol_Change() { textToSlider(s_.txtVol, s_.sldVol); }
void SettingRules::txtSens_Change() { textToSlider(s_.txtSens, s_.sldSens); }

// First append the "Tos = " lines for the default selected before this change,
// then make the edited slot the default, even when its box just became empty.
void SettingRules::tosDefaultRule(forms::OptionButton& slotDefault) {
    composition_.lstTos();
    slotDefault.setValue(true);
}

void SettingRules::txtTos100_Change() { tosDefaultRule(s_.optDTos100); }
void SettingRules::txtTos102_Change() { tosDefaultRule(s_.optDTos102); }
void SettingRules::txtTos104_Change() { tosDefaultRule(s_.optDTos104); }
void SettingRules::txtTos162_Change() { tosDefaultRule(s_.optDTos162); }
void SettingRules::txtTos206_Change() { tosDefaultRule(s_.optDTos206); }

// The preview is composed anew on a tab click whichever tab was left, so the index goes unused.
void SettingRules::SSTab1_Click(int /*previousTab*/) { composition_.fullComposition(); }

} // namespace fw::settings
