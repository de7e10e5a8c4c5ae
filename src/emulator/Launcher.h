#pragma once

#include "emulator/IniValueFields.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw::emulator {

// Shown when "Go !" or a save finds the emulator directory unset.
inline constexpr std::string_view kLocationsMessage = "Please set the loactions first !";

// How file names are joined to a directory on the system the launcher runs on.
enum class PathStyle { Windows, Posix };

constexpr PathStyle hostPathStyle() {
#ifdef _WIN32
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// The directory text exactly as it stands, the separator ("\" or "/") and the
// name. Nothing is trimmed or merged: a trailing separator gives two in a row.
std::string joinPath(std::string_view directory, std::string_view name, PathStyle style);

// The switch words that are set in the two switch fields, "/maxspeed" before
// "/ymrecord", each as one argument.
std::vector<std::string> switchArguments(const IniValueFields& fields);

// The emulator's argument string as one piece: the two 10-character switch
// fields with one space between them, spaces kept.
std::string switchArgumentString(const IniValueFields& fields);

// The start of `pacifist.exe` in `directory`, in that directory, maximized,
// with the switches of the last composition.
platform::ProcessRequest emulatorStart(std::string_view directory, const IniValueFields& fields,
                                       PathStyle style);

// "Go !": writes the preview as Pacifist.ini into the emulator directory and
// starts the emulator with the switches of the last composition, with the
// after-launch action around the start. It composes nothing itself.
class Launcher {
public:
    Launcher(settings::LaunchSettings& settings, const IniValueFields& fields, platform::Services& services)
        : s_(settings), f_(fields), services_(services) {}

    void cmdGo_Click() { go(); }

    // Runs "Go !"; true when the emulator was started. Every failure is shown
    // in a message box and leaves the previous Pacifist.ini as it was.
    bool go();

    // The exact text that "Go !" writes: every preview line followed by CR LF.
    std::string iniText() const;

private:
    void tell(std::string_view text) const;
    void selectEveryLine();

    settings::LaunchSettings& s_;
    const IniValueFields& f_;
    platform::Services& services_;
};

} // namespace fw::emulator
