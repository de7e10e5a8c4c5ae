/*
 * Supplies the pieces of a run under DOSBox: short DOS names for the host's paths, the batch that
 * starts the program, DOSBox's arguments, and the readers of what the batch leaves behind. The
 * batch reports through a status file that readStatus and endCode interpret, so its words and
 * their parsing must change together. Finding the DOSBox program and shortening its output are
 * separate helpers.
 */
#include "emulator/DosBoxRunner.h"

#include "platform/ProgramSearch.h"

#include <cstdlib>
#include <filesystem>

namespace fw::emulator {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultPrograms[] = {"dosbox", "dosbox-x", "dosbox-staging"};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The path's extension as DOS can hold it: letters and digits, upper-cased, at most three.
std::string dosExtension(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    std::string dos;
    // Starts at 1 to skip the dot. Other characters are dropped before the limit counts: ".s-t2x"
    // becomes "ST2".
    for (std::size_t i = 1; i < extension.size() && dos.size() < 3; ++i) {
        const char c = upper(extension[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) dos += c;
    }
    return dos;
}

std::string withExtension(std::string base, const std::string& path, IniPath role) {
    if (namesFolder(role)) return base;
    const std::string extension = dosExtension(path);
    return extension.empty() ? base : base + "." + extension;
}

// PaCifiST's command tail as DOS gets it: a space before each switch word.
std::string commandTail(const std::vector<std::string>& switches) {
    std::string tail;
    for (const auto& word : switches)
        tail += " " + word;
    return tail;
}

} // namespace

Environment processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // A variable that is set but empty gives an empty string, not nullopt.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

DosNames::DosNames(const std::vector<NamedPath>& paths) {
    std::map<IniPath, int> uses;
    for (const NamedPath& named : paths) {
        const auto key = std::make_pair(named.role, named.path);
        // The same path under the same setting keeps its first name and gets no second link.
        if (names_.count(key)) continue;
        const int use = ++uses[named.role];
        std::string base(dosBaseName(named.role));
        // A second path of one setting: TOS104_2, FLOPPY_2, HD1_2 (8 characters at most).
        if (use > 1) base = base.substr(0, 6) + "_" + std::to_string(use % 10);
        const std::string name = withExtension(base, named.path, named.role);
        names_[key] = "D:\\" + name;
        links_.emplace_back(name, named.path);
    }
}

std::string DosNames::map(IniPath role, const std::string& path) const {
    // A path that was not staged comes back unchanged.
    const auto it = names_.find({role, path});
    return it == names_.end() ? path : it->second;
}

// The leading space counts towards the limit. No switches give an empty tail, which is valid and
// differs from nullopt.
std::optional<std::string> dosCommandTail(const std::vector<std::string>& switches) {
    constexpr std::size_t kTailBytes = 126;
    std::string tail = commandTail(switches);
    if (tail.size() > kTailBytes || tail.find_first_of("<>|%\r\n") != std::string::npos) return std::nullopt;
    return tail;
}

std::string runBatch(const std::vector<std::string>& switches) {
    // What PaCifiST prints before it quits is kept, to be shown when it fails.
    const std::string command = "PACIFIST.EXE" + commandTail(switches) + " >Y:\\OUTPUT.TXT";
    // RUN is written before the program starts, so a reader can tell a running program from a
    // batch that has not got that far. FWEXIT begins at 0 because the steps below start at level
    // 1.
    std::vector<std::string> lines = {
        "@ECHO OFF",
        "C:",
        "CD \\",
        "IF NOT EXIST PACIFIST.EXE GOTO NOEXE",
        "ECHO RUN>Y:\\STATUS.TXT",
        command,
        "SET FWEXIT=0",
    };
    // Ascending, so the last step that holds sets the errorlevel exactly.
    for (int level = 1; level <= 255; ++level)
        lines.push_back("IF ERRORLEVEL " + std::to_string(level) + " SET FWEXIT=" + std::to_string(level));
    // END replaces RUN in the status file. The first EXIT keeps a finished run from falling
    // through to NOEXE.
    lines.insert(lines.end(),
                 {"ECHO END %FWEXIT%>Y:\\STATUS.TXT", "EXIT", ":NOEXE", "ECHO NOEXE>Y:\\STATUS.TXT", "EXIT"});
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> dosboxArguments(const std::string& defaultsConfig, const std::string& userConfig,
                                         const std::string& decidedConfig, const platform::Stage& stage) {
    std::vector<std::string> arguments = {"-conf", defaultsConfig};
    if (!userConfig.empty()) arguments.insert(arguments.end(), {"-conf", userConfig});
    // Y must be mounted first, since the output of the other two mounts and the batch itself are
    // on it. The mount of D appends, which keeps the message from C.
    arguments.insert(arguments.end(),
                     {"-conf", decidedConfig, "-noautoexec", "-c", "mount Y \"" + stage.y + "\"", "-c",
                      "mount C \"" + stage.c + "\" > Y:\\MOUNT.TXT", "-c",
                      "mount D \"" + stage.d + "\" >> Y:\\MOUNT.TXT", "-c", "Y:\\RUN.BAT", "-c", "exit"});
    return arguments;
}

RunStatus readStatus(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return RunStatus::Pending;
    const auto end = text.find_last_not_of(" \t\r\n");
    const std::string_view word = text.substr(begin, end - begin + 1);
    // A finished run counts as started too. A half-written word such as "EN" matches nothing here
    // and stays Pending.
    if (word == "RUN" || word.substr(0, 4) == "END ") return RunStatus::Started;
    if (word == "NOEXE") return RunStatus::NoProgram;
    return RunStatus::Pending;
}

std::optional<int> endCode(std::string_view text) {
    const auto at = text.find("END ");
    if (at == std::string_view::npos) return std::nullopt;
    int code = 0;
    bool digits = false;
    // Stops at the first character that is not a digit: "END 12" followed by CR LF gives 1, then
    // 12.
    for (std::size_t i = at + 4; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        code = code * 10 + (text[i] - '0');
        digits = true;
    }
    if (!digits || code > 255) return std::nullopt;
    return code;
}

std::optional<std::string> findDosBox(const std::string& setting, const Environment& environment) {
    const std::string path = environment("PATH").value_or("");
    if (!setting.empty()) {
        // A setting with a slash is taken as a path and not searched for. A setting that leads
        // nowhere gives nullopt; the default names are tried only when it is empty.
        if (setting.find('/') != std::string::npos)
            return platform::isExecutableFile(setting) ? std::optional<std::string>(setting) : std::nullopt;
        return platform::findOnPath(setting, path);
    }
    for (const char* name : kDefaultPrograms)
        if (auto found = platform::findOnPath(name, path)) return found;
    return std::nullopt;
}

std::string lastLines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Trimming comes before the test for empty, so a line of spaces or a lone CR does not use
        // up the count.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    std::string joined;
    // With 5 lines and a count of 2 this starts at index 3. The comparison keeps the unsigned
    // subtraction from wrapping when there are fewer lines than asked for.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        if (!joined.empty()) joined += "\n";
        joined += lines[i];
    }
    return joined;
}

} // namespace fw::emulator
