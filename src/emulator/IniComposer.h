#pragma once

#include "emulator/IniValueFields.h"
#include "platform/Memory.h"
#include "settings/LaunchSettings.h"

#include <string>

namespace fw::emulator {

// Renders the launch settings as the emulator's INI lines in the preview list
// lstINI. A full composition is lstINIflik followed at once by lstTos.
class IniComposer {
public:
    IniComposer(settings::LaunchSettings& settings, IniValueFields& fields) : s_(settings), f_(fields) {}

    // Fills the value fields, TruecolorFlag and (while the internal mouse is on) Mousecom.
    void lstif();
    // Runs lstif, empties lstINI and appends the 45 lines up to the drive images.
    void lstINIflik();
    // Enables each default-TOS option whose path is set, then appends the
    // "Tos = " lines with the default last. Never clears the list.
    void lstTos();
    void fullComposition() {
        lstINIflik();
        lstTos();
        if (s_.lstINI.releaseSpareStorage()) platform::returnFreedMemory();
    }

    static constexpr std::string_view kFirstComment = "; This PaCifiST ini was made with Fenwarde";
    static constexpr std::string_view kSecondComment =
        "; Fenwarde, the PaCifiST launcher, by the Fenwarde developers";

private:
    void add(std::string_view fixed, std::string_view value);

    settings::LaunchSettings& s_;
    IniValueFields& f_;
};

} // namespace fw::emulator
