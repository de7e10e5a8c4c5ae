/*
 * Builds the texts shown when "Go !" is refused or a start fails. The functions assemble strings
 * from their arguments; iniLinkRefusal alone consults a service first, to learn whether the path
 * is a link. Each text states how far the start had come, so a caller must pick the one that
 * matches whether Pacifist.ini has been written yet.
 */
#include "emulator/LaunchMessages.h"

#include "emulator/Launcher.h"

namespace fw::emulator {

namespace {

// Shared ending of iniWriteFailure and startFailure. It is built from a constexpr view, so it does
// not depend on another file's strings being initialized first.
const std::string kCheckTheFolder =
    "Check the PaCifiST folder on the Locations tab, " + std::string(kGoAgain);

} // namespace

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string locationsMessage(std::string_view whatToSet) {
    return std::string(kLocationsMessage) + "\n" + std::string(whatToSet);
}

std::string noProgramFailure(std::string_view directory) {
    return "There is no pacifist.exe in " + inQuotes(directory) + " (in any letter case). " +
           std::string(kNotWrittenNotStarted) + " " + std::string(kSetEmulatorFolder);
}

std::optional<std::string> iniLinkRefusal(platform::TextFiles& files, std::string_view directory,
                                          const std::string& iniPath) {
    // No target means no objection, and the caller may go on to write. The refusal says that
    // nothing was written, so this check has to come before the write.
    const auto target = files.linkTarget(iniPath);
    if (!target) return std::nullopt;
    return "Pacifist.ini in " + inQuotes(directory) + " is a link to " + inQuotes(*target) +
           "; Fenwarde does not write through links. Nothing was written and the emulator was not "
           "started. Delete the link (or put a copy of the file in its place), " +
           std::string(kGoAgain);
}

std::string iniWriteFailure(std::string_view directory, const std::string& reason) {
    return "Could not write Pacifist.ini in " + inQuotes(directory) + ": " + reason +
           ". Nothing was written (any earlier Pacifist.ini is unchanged) and the emulator was not "
           "started. " +
           kCheckTheFolder;
}

std::string startFailure(std::string_view directory, const std::string& reason) {
    return "Pacifist.ini was written in " + inQuotes(directory) +
           ", but the emulator could not be started: " + reason + ". " + kCheckTheFolder;
}

std::string dosboxStartFailure(std::string_view directory, std::string_view program,
                               const std::string& reason) {
    return writtenBut(directory, "DOSBox " + inQuotes(program) + " could not be started: " + reason +
                                     ". Check the DOSBox program in " + std::string(kRunSettingsPlace) +
                                     ", " + std::string(kGoAgain));
}

// `what` finishes the sentence begun here and brings its own full stop, as dosboxStartFailure does
// by ending with kGoAgain.
std::string writtenBut(std::string_view directory, std::string_view what) {
    return "Pacifist.ini was written in " + inQuotes(directory) + ", but " + std::string(what);
}

} // namespace fw::emulator
