/*
 * Turns what is known about a DOSBox run into text: which DOSBox it is, from its version banner,
 * the configuration read before and after the user's own, the warnings, and a printable form of
 * the whole plan. The serial mouse name links several steps: when it is empty, dosboxDecided
 * writes no [serial] section and dosboxWarnings reports a wished-for mouse as missing. The user's
 * configuration is only searched, for port settings that make a warning needless. Of these
 * functions, pathWarnings is the one that asks the file system about the paths it is given.
 */
#include "emulator/RunPlan.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::emulator {

namespace {


// Leading blank lines are skipped along with spaces, so "\n  DOSBox x  \r\nmore" gives "DOSBox x".
// Text with nothing but blanks gives an empty string, which dosBoxKind replaces by a general name.
std::string firstLine(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_first_of("\r\n", begin);
    std::string line(
        text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// The setting's values in a DOSBox configuration text, key in any case,
// spaces around "=" allowed, comments (#) and other sections passed over.
std::vector<std::string> configValues(const std::string& text, std::string_view section,
                                      std::string_view prefix) {
    std::vector<std::string> values;
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        const auto begin = line.find_first_not_of(" \t");
        if (begin == std::string::npos || line[begin] == '#') continue;
        line = line.substr(begin);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.front() == '[') {
            // For "[Serial]" the bracket is at 7, so 6 characters from position 1 are taken.
            // Without a "]" the count becomes huge and substr takes the rest of the line. The name
            // is lowered, so callers must pass `section` in lower case.
            current = platform::asciiLowered(line.substr(1, line.find(']') - 1));
            continue;
        }
        if (current != section) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = platform::asciiLowered(line.substr(0, eq));
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.pop_back();
        // A prefix is enough, so "serial" finds serial1, serial2 and so on, whatever the port
        // number.
        if (key.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(eq + 1);
        // For a value of blanks only, the search gives npos, which min cuts to the whole length;
        // an empty value is then recorded.
        value.erase(0, std::min(value.find_first_not_of(" \t"), value.size()));
        values.push_back(platform::asciiLowered(value));
    }
    return values;
}

// Only the start is compared, so "directserial realport:ttys0" matches "directserial".
// configValues lowers its values, so the words must be lower case too. An empty list matches
// nothing.
bool anyStartsWith(const std::vector<std::string>& values, std::initializer_list<std::string_view> words) {
    for (const auto& value : values)
        for (const auto word : words)
            if (value.rfind(word, 0) == 0) return true;
    return false;
}

} // namespace

// The two variants are looked for before the general "dosbox version " phrase, since a banner
// holding both would otherwise be named as plain DOSBox and get no serial mouse. maxMemsize keeps
// its default in every branch.
DosBoxKind dosBoxKind(std::string_view banner) {
    const std::string said = platform::asciiLowered(banner);
    DosBoxKind kind;
    kind.name = firstLine(banner);
    // The sizes asked never reach 63; only 0.74's limit is known for sure.
    if (said.find("dosbox-x") != std::string::npos) {
        kind.name = "DOSBox-X";
        kind.serialMouse = "serialmouse";
    } else if (said.find("staging") != std::string::npos) {
        kind.name = "DOSBox Staging";
        kind.serialMouse = "mouse";
    } else if (const auto at = said.find("dosbox version "); at != std::string::npos) {
        std::string version;
        // The phrase was found in the lowered copy, but the version is read from the banner itself
        // to keep its case, so both must have the same length. 15 is the length of "dosbox version
        // ": "DOSBox version 0.74-3, ..." gives "0.74-3".
        for (std::size_t i = at + 15; i < banner.size() && banner[i] != ',' && banner[i] != ' ' &&
                                      banner[i] != '\r' && banner[i] != '\n';
             ++i)
            version += banner[i];
        kind.name = "DOSBox " + version;
    }
    if (kind.name.empty()) kind.name = "DOSBox";
    return kind;
}

// With a maximum of 63, an ST of 4 MB needs 8 and gets 16, one of 14 MB gets 18, and 60 would need
// 64 and gets 63. The maximum is applied last, so it wins even over the default of 16.
int dosboxMemsize(int stMegabytes, int maximum) {
    constexpr int kEmulatorItself = 4;
    constexpr int kDosBoxDefault = 16;
    return std::min(std::max(stMegabytes + kEmulatorItself, kDosBoxDefault), maximum);
}

std::string dosboxDefaults() {
    return "[cpu]\ncycles=max\n\n[gus]\ngus=false\n\n[midi]\nmpu401=none\nmididevice=none\n";
}

std::string dosboxDecided(const DosBoxDecisions& d) {
    std::string text = "[sdl]\nfullscreen=";
    text += d.fullscreen ? "true" : "false";
    text += "\n\n[dosbox]\nmemsize=" + std::to_string(d.memsize);
    // The key is a negative, hence the swapped words: sound off writes nosound=true here and also
    // sbtype=none below.
    text += "\n\n[mixer]\nnosound=";
    text += d.sound ? "false" : "true";
    text += "\n\n[sblaster]\nsbtype=";
    text += d.sound ? "sb16" : "none";
    text += "\n\n[joystick]\njoysticktype=";
    text += d.joystick ? "auto" : "none";
    text += "\n";
    // Without a COM port or a serial mouse the section is left out, so the user's own serial
    // settings stand. Port 2 with "serialmouse" writes "serial2=serialmouse".
    if (d.mouseCom > 0 && !d.serialMouse.empty())
        text += "\n[serial]\nserial" + std::to_string(d.mouseCom) + "=" + d.serialMouse + "\n";
    return text;
}

std::vector<std::string> dosboxWarnings(const MachineWishes& wishes, const DosBoxKind& kind,
                                        const std::string& userConfig) {
    std::vector<std::string> warnings;
    if (wishes.mouseCom > 0 && kind.serialMouse.empty()) {
        const std::string com = "COM" + std::to_string(wishes.mouseCom);
        warnings.push_back("PaCifiST will find no mouse on " + com + ": " + kind.name +
                           " has no serial mouse. Turn \"Internal mouse\" off so that it uses DOSBox's own "
                           "mouse, or use a DOSBox that has a serial mouse (dosbox-x, dosbox-staging).");
    }
    if (wishes.pcDrive)
        warnings.push_back("\"Use PC A: As ST A:\" finds no drive A: inside DOSBox, which has no real floppy "
                           "drive. Turn it off and put a disk image in Diskette A instead.");
    // A real port under any serialN key is enough to silence the warning; which number it has is
    // not compared. An empty configuration gives no values, so the warning stays.
    const auto serials = configValues(userConfig, "serial", "serial");
    if (wishes.serial && !anyStartsWith(serials, {"directserial"}))
        warnings.push_back(
            "The ST's serial port reaches only DOSBox's dummy port. To use a real one, set it in "
            "your own DOSBox config (serial1=directserial realport:ttyS0).");
    const auto parallels = configValues(userConfig, "parallel", "parallel");
    if (wishes.parallel && !anyStartsWith(parallels, {"reallpt", "file", "printer"}))
        warnings.push_back(
            "The ST's parallel port reaches only a dummy port inside DOSBox. To use a real one, "
            "use a DOSBox that has one and set it in your own DOSBox config "
            "(parallel1=reallpt realbase:378).");
    return warnings;
}

std::vector<std::string> pathWarnings(const std::string& emulatorFolder, const std::vector<PathUse>& paths) {
    std::vector<std::string> warnings;
#ifndef _WIN32
    const auto shared = [&](const std::string& folder, const std::string& shownAs, std::string_view what) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
        // Mode 0777 goes on to the warning; 0775 does not, nor does 1777, where the sticky bit is
        // set as is usual for /tmp.
        if ((info.st_mode & S_IWOTH) == 0 || (info.st_mode & S_ISVTX) != 0) return;
        warnings.push_back("The " + std::string(what) + " \"" + shownAs +
                           "\" may be written by every user of this computer: a link planted there makes "
                           "PaCifiST's own writes land wherever it leads. Remove the others' write right "
                           "(chmod o-w).");
    };
    shared(emulatorFolder, emulatorFolder, "PaCifiST folder");
    std::vector<std::pair<IniPath, std::string>> seen;
    for (const PathUse& use : paths) {
        // The same path in the same role is reported once, but again under another role, since the
        // message names the role.
        if (std::find(seen.begin(), seen.end(), std::pair{use.role, use.path}) != seen.end()) continue;
        seen.emplace_back(use.role, use.path);
        const bool folder = namesFolder(use.role);
        const bool image = use.role == IniPath::FloppyA || use.role == IniPath::FloppyB;
        if (!folder && !image) continue;
        struct stat info {};
        // A path that cannot be looked up gets no warning here.
        if (::stat(use.real.c_str(), &info) != 0) continue;
        // The write bits say what the user meant, also where root could write.
        const bool writable = (info.st_mode & 0222) != 0 && ::access(use.real.c_str(), W_OK) == 0;
        if (!writable)
            warnings.push_back("The " + std::string(describe(use.role)) + " \"" + use.path +
                               "\" is read-only, so the ST sees it write-protected. Make it writable if the "
                               "ST should save there.");
        if (folder) shared(use.real, use.path, describe(use.role));
    }
#else
    (void)emulatorFolder;
    (void)paths;
#endif
    return warnings;
}

// The "/y" must agree with kBatchFile and the other "y/" names in the header, which are relative
// to the run's folder.
platform::Stage stageAt(const std::string& root) { return {root, root + "/c", root + "/d", root + "/y"}; }

namespace {

// Messages of several lines become one, as on standard error.
std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            // Several line ends in a row leave one space, so "a\n\nb" becomes "a b", and those at
            // the start leave none.
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        line += c;
    }
    return line;
}

} // namespace

// Problems and warnings pass through oneLine so that each stays on the line its prefix starts;
// file contents are shown with their line ends.
std::string describePlan(const RunPlan& plan) {
    std::string text = "way: " + std::string(platform::runWayWord(plan.way));
    if (!plan.why.empty()) text += " (" + plan.why + ")";
    text += "\n";
    for (const auto& problem : plan.problems)
        text += "error: " + oneLine(problem) + "\n";
    if (!plan.program.empty()) text += "program: " + plan.program + "\n";
    for (const auto& argument : plan.arguments)
        text += "argument: " + argument + "\n";
    for (const auto& file : plan.files) {
        text += "--- " + file.path;
        if (file.yours) text += " (your own DOSBox config, read as it is)";
        text += "\n" + file.bytes;
        // Keeps the next heading on a line of its own when a file does not end in a line end.
        if (!file.bytes.empty() && file.bytes.back() != '\n') text += "\n";
    }
    for (const auto& [name, target] : plan.links)
        text += "link: " + name + " -> " + target + "\n";
    for (const auto& note : plan.notes)
        text += "disks: " + oneLine(note) + "\n";
    for (const auto& warning : plan.warnings)
        text += "warning: " + oneLine(warning) + "\n";
    return text;
}

} // namespace fw::emulator
