#pragma once

#include "platform/Services.h"
#include "settings/LaunchSettings.h"

namespace fw::app {

// The seven file Browse buttons of the "Locations" tab. They share the main
// window's open-file dialog CD, so the file chosen last through any of them
// is offered at the next opening.
class FileBrowse {
public:
    FileBrowse(settings::LaunchSettings& settings, const platform::Services& services)
        : s_(settings), services_(services) {}

    // Makes the seven buttons run their actions.
    void bind();

    void cmdDisketteA_Click();
    void cmdDisketteB_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();

    // What a choice does to its box, made in the dialog or by a drop: the path
    // replaces the box's text, and a TOS box runs its change rule, which makes
    // its slot the default.
    static void take(forms::TextBox& box, const std::string& path) { box.setText(path); }

private:
    // Sets only CD's title and filter, shows it, and on OK puts the chosen
    // file's full path into the box. Cancel leaves the box as it was.
    void browse(forms::TextBox& box, const char* title, const char* filter);

    settings::LaunchSettings& s_;
    const platform::Services& services_;
};

} // namespace fw::app
