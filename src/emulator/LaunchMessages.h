#pragma once

#include "platform/TextFiles.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw::emulator {

// What "Go !" tells the user when it cannot do its work: what happened,
// whether Pacifist.ini was written, and what to do next.

// "Go !" never writes through a symbolic link: the link could lead anywhere
// (an unpacked archive can hold one), and its target would be replaced. The
// message when `iniPath` is one, or nothing when it may be written. A hard
// link is no problem: the replacement gets a name of its own and the other
// name keeps the old file.
std::optional<std::string> iniLinkRefusal(platform::TextFiles& files, std::string_view directory,
                                          const std::string& iniPath);

// Pacifist.ini could not be written for `reason`.
std::string iniWriteFailure(std::string_view directory, const std::string& reason);

// Pacifist.ini was written but the emulator could not be started for `reason`.
std::string startFailure(std::string_view directory, const std::string& reason);

// Pacifist.ini was written but the DOSBox `program` could not be started for `reason`.
std::string dosboxStartFailure(std::string_view directory, std::string_view program,
                               const std::string& reason);

// What a DOSBox run's messages say about the file: before Pacifist.ini is
// written, that it was not; after, where it was written.
inline constexpr std::string_view kNotWrittenNotStarted =
    "Pacifist.ini was not written and PaCifiST was not started.";
std::string writtenBut(std::string_view directory, std::string_view what);

// The end of a message that asks the user to try again.
inline constexpr std::string_view kGoAgain = "then press \"Go !\" again.";

// "Please set the loactions first !" kept as it is, and on a second line
// what is missing and where it is set.
inline constexpr std::string_view kSetEmulatorFolder =
    "Set the PaCifiST folder, the folder that holds pacifist.exe, on the Locations tab.";
inline constexpr std::string_view kSetLauncherFolder =
    "Set the Fenwarde folder, the folder where your configuration files are saved, on the Locations tab.";
std::string locationsMessage(std::string_view whatToSet);

// The PaCifiST folder `directory` holds no pacifist.exe in any letter case:
// "Go !" stops before it writes anything.
std::string noProgramFailure(std::string_view directory);

// `text` in double quotes, as messages name paths and programs.
std::string inQuotes(std::string_view text);

// Where the DOSBox program and the user's DOSBox configuration are chosen.
inline constexpr std::string_view kRunSettingsPlace = "the run settings (Ctrl+, or right-click \"Go !\")";

} // namespace fw::emulator
