/*
 * Prepares the disk and TOS files of one start when they come from archives or disk sets, and
 * settles them afterwards. choose() sorts the INI's paths by role, lets the media code pick or
 * unpack, and records the replacements that runPaths() and mapping() hand to the run. prepare()
 * keeps the step that after() needs once the emulator has ended, whereas plan() creates none.
 * completeLeftOverRuns does the settling for runs that were cut short.
 */
#include "emulator/RunMedia.h"

#include "emulator/IniRecord.h"
#include "media/Archive.h"
#include "platform/DirectoryPaths.h"

#include <cerrno>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fw::emulator {

namespace {

const std::string kNotStarted = "Nothing was unpacked and PaCifiST was not started.";

// Slot 0 is Tos100 and slot 2 is Tos104. This holds only while the five Tos roles are consecutive
// in IniPath and in the order of the media code's `tos` array; choose() does the reverse sum.
IniPath tosRole(std::size_t slot) { return static_cast<IniPath>(static_cast<std::size_t>(IniPath::Tos100) + slot); }

// Whether an earlier run may have left anything: the folder that holds the
// unpacked archives and the records of runs exists. Most starts find none,
// and one look at it keeps them from reading any further.
bool leftOversPossible(const std::string& unpackFolder) {
#ifdef _WIN32
    (void)unpackFolder;
    return true;
#else
    const std::vector<std::string> up = platform::pathAncestors(unpackFolder, platform::PathStyle::Posix);
    const std::string state = up.size() >= 2 ? up[up.size() - 2] : unpackFolder;
    struct stat info {};
    // Only a definite "does not exist" rules left-overs out. Any other error, such as a denied
    // permission, counts as possible, so the full check still runs.
    return ::stat(state.c_str(), &info) == 0 || errno != ENOENT;
#endif
}

} // namespace

bool RunMedia::prepare(const RunMediaRequest& request, std::string& problem) { return choose(request, false, problem); }

bool RunMedia::plan(const RunMediaRequest& request, std::string& problem) { return choose(request, true, problem); }

// Shared by prepare() and plan(), so that both see the same paths and refusals. On success media_
// and replaced_ describe this start; on failure `problem` holds the message.
bool RunMedia::choose(const RunMediaRequest& request, bool planOnly, std::string& problem) {
    media::StartPaths paths;
    paths.emulatorFolder = request.emulatorFolder;
    paths.driveB = request.driveB;
    bool archives = false;
    for (const NamedPath& named : request.paths) {
        // Tested for every named path, before the role is looked at, so an archive under a role
        // that the switch ignores also counts.
        archives = archives || media::isArchiveName(named.path);
        switch (named.role) {
        case IniPath::FloppyA:
            // With the PC's own drive as A, floppyA stays empty and the media code is given no
            // disk for it.
            if (request.driveA) paths.floppyA = named.path;
            break;
        case IniPath::FloppyB:
            paths.floppyB = named.path;
            break;
        case IniPath::Tos100:
        case IniPath::Tos102:
        case IniPath::Tos104:
        case IniPath::Tos162:
        case IniPath::Tos206:
            paths.tos[static_cast<std::size_t>(named.role) - static_cast<std::size_t>(IniPath::Tos100)] = named.path;
            break;
        default:
            break;
        }
    }
    // Refused before any step exists, so the message's claim that nothing was unpacked holds.
    if (archives && unpackFolder_.empty()) {
        problem = "Archives cannot be unpacked here: Fenwarde has no folder for unpacked archives. " + kNotStarted;
        return false;
    }
    if (planOnly) {
        if (!media::planStartMedia(paths, unpackFolder_, media_, problem)) return false;
    } else {
        // Kept as a member because the step must last until the emulator has ended: setEmulator()
        // and after() work through it.
        step_ = std::make_unique<media::StartMediaStep>(unpackFolder_);
        if (!step_->prepare(paths, media_, problem)) return false;
    }
    // Rebuilt from nothing, so no replacement from an earlier call survives. An empty entry in
    // media_ means that the user's path stays.
    replaced_.clear();
    if (!media_.floppyA.empty()) replaced_[IniPath::FloppyA] = media_.floppyA;
    if (!media_.floppyB.empty()) replaced_[IniPath::FloppyB] = media_.floppyB;
    for (std::size_t i = 0; i < media_.tos.size(); ++i)
        if (!media_.tos[i].empty()) replaced_[tosRole(i)] = media_.tos[i];
    return true;
}

std::vector<NamedPath> RunMedia::runPaths(const std::vector<NamedPath>& paths) const {
    std::vector<NamedPath> run;
    bool hasB = false;
    for (const NamedPath& named : paths) {
        hasB = hasB || named.role == IniPath::FloppyB;
        const auto it = replaced_.find(named.role);
        run.push_back({named.role, it == replaced_.end() ? named.path : it->second});
    }
    // A set can supply a disk for drive B although the INI names none. It is then appended; a B
    // already in the list was replaced in place above.
    if (const auto b = replaced_.find(IniPath::FloppyB); !hasB && b != replaced_.end())
        run.push_back({IniPath::FloppyB, b->second});
    return run;
}

void RunMedia::setEmulator(long long pid) {
    if (step_) step_->session().setEmulator(pid);
}

// Without a prepared step, as after plan(), there is nothing to settle and the report is empty.
media::AfterReport RunMedia::after() { return step_ ? step_->after() : media::AfterReport{}; }

std::string afterRunMessage(const media::AfterReport& report) { return report.message(); }

std::string completeLeftOverRuns(const std::string& unpackFolder) {
    if (unpackFolder.empty() || !leftOversPossible(unpackFolder)) return {};
    // INI files are restored first and their text leads the message; it is returned alone when no
    // disks were left over.
    const std::string inis = restoreLeftOverInis(iniRecordFolder(unpackFolder));
    const media::AfterReport report = media::recoverLeftOvers(unpackFolder);
    if (report.items.empty()) return inis;
    std::string text = inis.empty() ? std::string() : inis + "\n";
    text += "Fenwarde was ended last time while PaCifiST ran with disks from archives; the disks that "
                       "the game changed have been taken care of now:";
    // Lists the successes only; whatever could not go back is told by report.message() below.
    for (const media::WriteBack& item : report.items)
        if (item.result == media::WriteBack::Result::WrittenBack)
            text += "\n\"" + item.member + "\" was written back into \"" + item.archive + "\".";
    if (const std::string rest = report.message(); !rest.empty()) text += "\n" + rest;
    return text;
}

// Numbers the disks in the order given and keeps their type: a second disk "game.msa" becomes
// DISK2.MSA, and one without an extension becomes plain DISK2.
std::vector<std::pair<std::string, std::string>> setDiskLinks(const std::vector<std::string>& disks) {
    std::vector<std::pair<std::string, std::string>> links;
    int number = 0;
    for (const std::string& disk : disks) {
        std::string extension = std::filesystem::path(disk).extension().string();
        std::string dos;
        // Starts at 1 to skip the dot and stops after three characters, the DOS limit: ".jpeg"
        // gives "JPE". Only ASCII letters are raised.
        for (std::size_t i = 1; i < extension.size() && dos.size() < 3; ++i) {
            const char c = extension[i];
            dos += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        links.emplace_back("DISK" + std::to_string(++number) + (dos.empty() ? "" : "." + dos), disk);
        // DISK9999 fills the eight characters of a DOS name, so a further disk would not fit and
        // is left out.
        if (number == 9999) break;
    }
    return links;
}

} // namespace fw::emulator
