#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fw::platform {

// How "Go !" starts the emulator program.
enum class RunWay {
    Automatic, // decided per start from the program file's first bytes
    DosBox,    // always inside DOSBox
    Direct,    // always as a program of this system
};

// The word for `way` in the settings file and after --way: "automatic",
// "dosbox" or "direct".
constexpr std::string_view runWayWord(RunWay way) {
    switch (way) {
    case RunWay::DosBox:
        return "dosbox";
    case RunWay::Direct:
        return "direct";
    case RunWay::Automatic:
        break;
    }
    return "automatic";
}

// The way whose word is `word`, spelt exactly so; nullopt for any other word.
constexpr std::optional<RunWay> runWayNamed(std::string_view word) {
    for (const RunWay way : {RunWay::Automatic, RunWay::DosBox, RunWay::Direct})
        if (word == runWayWord(way)) return way;
    return std::nullopt;
}

// The run settings belong to this machine, not to a configuration file: they
// live in the user's settings store and never in a `.fwc` record.
struct RunSettings {
    RunWay way = RunWay::Automatic;
    // The DOSBox program; empty means the first of dosbox, dosbox-x and
    // dosbox-staging found on PATH.
    std::string dosboxProgram;
    // The user's own DOSBox configuration file, read before ours; empty for none.
    std::string dosboxConfig;
    bool fullscreen = false;

    bool operator==(const RunSettings&) const = default;
};

// Where the run settings are kept between runs.
class RunSettingsStore {
public:
    virtual ~RunSettingsStore() = default;
    virtual RunSettings load() = 0;
    virtual void save(const RunSettings& settings) = 0;
    // Why the last save did not reach the store, for the user; empty when it did.
    virtual std::string lastSaveError() const { return {}; }
};

// Run settings held in memory only: load gives the settings held, save
// replaces them. For a run that must not change the user's stored settings.
class FixedRunSettings : public RunSettingsStore {
public:
    FixedRunSettings() = default;
    explicit FixedRunSettings(RunSettings held) : settings(std::move(held)) {}
    RunSettings load() override { return settings; }
    void save(const RunSettings& s) override { settings = s; }

    RunSettings settings;
};

} // namespace fw::platform
