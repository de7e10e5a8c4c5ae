#pragma once

#include "settings/LaunchSettings.h"

#include <functional>

namespace fw::settings {

// The actions that keep dependent settings consistent. Each is named after the
// control and event it is bound to; bind() attaches them all. Only the
// controls named here have actions: every other control changes its own value
// only.
class SettingRules {
public:
    struct Composition {
        std::function<void()> lstTos;          // enable default options, append "Tos = " lines
        std::function<void()> fullComposition; // lstINIflik, then lstTos
    };

    SettingRules(LaunchSettings& settings, Composition composition);
    SettingRules(const SettingRules&) = delete;
    SettingRules& operator=(const SettingRules&) = delete;

    // Attaches every action to its control.
    void bind();

    void chkSTdisk_Click();
    void chkDisableB_Click();
    void chkIntMouse_Click();
    void optCom1_Click();
    void optCom2_Click();
    void optColour_Click();
    void optMonochrome_Click();
    void SldVol_Change();
    void SldVol_Scroll();
    void sldSens_Change();
    void sldSens_Scroll();
    void sldDelay_Change();
    void sldDelay_Scroll();
    void sldFrame_Change();
    void sldFrame_Scroll();
    void txtVol_Change();
    void txtSens_Change();
    void txtTos100_Change();
    void txtTos102_Change();
    void txtTos104_Change();
    void txtTos162_Change();
    void txtTos206_Change();
    void SSTab1_Click(int previousTab);

    // A text read as a slider value: a non-empty run of decimal digits (leading
    // zeros allowed) within the slider's range. Anything else yields nothing,
    // and the text-to-slider rules then leave the slider where it is.
    static bool parseSliderText(const std::string& text, const forms::Slider& slider, std::int32_t& value);

private:
    void driveRule(const forms::CheckBox& check, forms::TextBox& path, forms::CommandButton& browse);
    void comRule(forms::OptionButton& clicked);
    void textToSlider(const forms::TextBox& box, forms::Slider& slider);
    void tosDefaultRule(forms::OptionButton& slotDefault);

    LaunchSettings& s_;
    Composition composition_;
};

} // namespace fw::settings
