#include "emulator/LaunchMessages.h"

namespace fw::emulator {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr std::string_view kCheckTheFolder =
    "Check the PaCifiST folder on the Locations tab, then press \"Go !\" again.";

} // namespace

std::optional<std::string> iniLinkRefusal(platform::TextFiles& files, std::string_view directory,
                                          const std::string& iniPath) {
    const auto target = files.linkTarget(iniPath);
    if (!target) return std::nullopt;
    return "Pacifist.ini in " + quoted(directory) + " is a link to " + quoted(*target) +
           "; Fenwarde does not write through links. Nothing was written and the emulator was not "
           "started. Delete the link (or put a copy of the file in its place), then press \"Go !\" again.";
}

std::string iniWriteFailure(std::string_view directory, const std::string& reason) {
    return "Could not write Pacifist.ini in " + quoted(directory) + ": " + reason +
           ". Nothing was written (any earlier Pacifist.ini is unchanged) and the emulator was not "
           "started. " +
           std::string(kCheckTheFolder);
}

std::string startFailure(std::string_view directory, const std::string& reason) {
    return "Pacifist.ini was written in " + quoted(directory) +
           ", but the emulator could not be started: " + reason + ". " + std::string(kCheckTheFolder);
}

std::string dosboxStartFailure(std::string_view directory, std::string_view program,
                               const std::string& reason) {
    return writtenBut(directory, "DOSBox " + quoted(program) + " could not be started: " + reason +
                                     ". Check the DOSBox program in " + std::string(kRunSettingsPlace) +
                                     ", then press \"Go !\" again.");
}

std::string writtenBut(std::string_view directory, std::string_view what) {
    return "Pacifist.ini was written in " + quoted(directory) + ", but " + std::string(what);
}

} // namespace fw::emulator
