#pragma once

#include "emulator/IniPaths.h"
#include "platform/RunSettings.h"
#include "platform/Staging.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::emulator {

// Which DOSBox a program is, told from its own answer to --version: what it
// accepts as memsize and what its serial mouse is called.
struct DosBoxKind {
    std::string name;        // "DOSBox 0.74-3", "DOSBox-X", "DOSBox Staging", or the first line said
    int maxMemsize = 63;     // megabytes; 63 is what DOSBox 0.74 takes
    std::string serialMouse; // the serialN= value of its serial mouse; empty: it has none
};
DosBoxKind dosBoxKind(std::string_view banner);

// DOSBox's memsize for an ST of `stMegabytes`: the ST memory plus 4 MB for the
// emulator itself, at least DOSBox's default of 16, at most `maximum`.
int dosboxMemsize(int stMegabytes, int maximum);

// Fenwarde's general choices (full speed, no Gravis, no MIDI), read before
// the user's own configuration, which may change them. DOSBox 0.74 files
// allow no comment after a value.
std::string dosboxDefaults();

// What the set-up and the run settings decide, read after the user's own
// configuration: full screen, the sound card on or off, memory, joystick and
// the serial mouse.
struct DosBoxDecisions {
    bool fullscreen = false;
    bool sound = false;
    int memsize = 16;
    bool joystick = false;
    int mouseCom = 0;        // COM port of PaCifiST's internal mouse; 0: none
    std::string serialMouse; // the DOSBox's serial mouse, empty when it has none
};
std::string dosboxDecided(const DosBoxDecisions& decisions);

// What the INI asks of the machine, for the DOSBox run's choices and warnings.
struct MachineWishes {
    int stMegabytes = 1;
    bool sound = false; // Sound or Samples
    bool joystick = false;
    int mouseCom = 0; // Internalmouse on: its COM port
    bool pcDrive = false;
    bool serial = false;
    bool parallel = false;
};

// What a DOSBox run will not give the user, each one line that says what to
// do: the mouse on a COM port without a serial mouse, PC A:, serial and
// parallel ports without a real one in the user's configuration
// (`userConfig` is its text, empty for none), and for each folder and image:
// a read-only disk image or hard-disk folder, and folders that other users
// may write. `paths` are the paths the run uses, resolved.
struct PathUse {
    IniPath role;
    std::string path; // as the user wrote it
    std::string real; // the file or folder the run uses
};
std::vector<std::string> dosboxWarnings(const MachineWishes& wishes, const DosBoxKind& kind,
                                        const std::string& userConfig);
std::vector<std::string> pathWarnings(const std::string& emulatorFolder, const std::vector<PathUse>& paths);

// The files that a DOSBox run writes into its folder, by name relative to it,
// in the order DOSBox reads the configurations.
inline constexpr const char* kDefaultsConfig = "defaults.conf";
inline constexpr const char* kDecidedConfig = "decided.conf";
inline constexpr const char* kBatchFile = "y/RUN.BAT";
inline constexpr const char* kStatusFile = "y/STATUS.TXT";
inline constexpr const char* kMountsFile = "y/MOUNT.TXT";
inline constexpr const char* kOutputFile = "y/OUTPUT.TXT";

// The stage a run would get under `root`: c, d and y beside each other.
platform::Stage stageAt(const std::string& root);

// What a start does, in the order it happens: the program and its arguments,
// then the files it writes (the user's own configuration among them, named
// but not written), and the warnings.
struct PlannedFile {
    std::string path;
    std::string bytes;
    bool yours = false; // the user's own file: read as it is, never written
};
struct RunPlan {
    platform::RunWay way = platform::RunWay::Direct;
    std::string why; // why that way
    std::string program;
    std::vector<std::string> arguments;
    std::vector<PlannedFile> files;
    std::vector<std::string> warnings;
    std::vector<std::string> problems; // what would stop the start
};

// The plan as --print-run and the run settings dialog show it.
std::string describePlan(const RunPlan& plan);

} // namespace fw::emulator
