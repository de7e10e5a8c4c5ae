#pragma once

#include <string>
#include <string_view>

namespace fw::emulator {

// The paths that the INI names, by the setting they come from.
enum class IniPath { Tos100, Tos102, Tos104, Tos162, Tos206, FloppyA, FloppyB, Hd1, Hd2, Hd3, Hd4 };

// A hard disk is a folder; TOS and floppy images are files.
constexpr bool namesFolder(IniPath role) { return role >= IniPath::Hd1; }

// What the setting is called for the user, e.g. "TOS 1.04 image".
std::string_view describe(IniPath role);

// The name of the setting's link in a DOSBox run folder, without extension:
// TOS100 ... TOS206, FLOPPYA, FLOPPYB, HD1 ... HD4.
std::string_view dosBaseName(IniPath role);

// A path as the INI names it, with the setting it comes from.
struct NamedPath {
    IniPath role;
    std::string path;
    bool operator==(const NamedPath&) const = default;
};

// What the composer applies to every path it writes into the INI text.
class PathMapping {
public:
    virtual ~PathMapping() = default;
    virtual std::string map(IniPath role, const std::string& path) const = 0;
};

// One mapping after another: a run's own paths, then their DOS names.
class ThenMapping final : public PathMapping {
public:
    ThenMapping(const PathMapping& first, const PathMapping& second) : first_(first), second_(second) {}
    std::string map(IniPath role, const std::string& path) const override {
        return second_.map(role, first_.map(role, path));
    }

private:
    const PathMapping& first_;
    const PathMapping& second_;
};

// The user's own paths: the preview and a direct run.
class IdentityMapping final : public PathMapping {
public:
    std::string map(IniPath, const std::string& path) const override { return path; }
};

} // namespace fw::emulator
