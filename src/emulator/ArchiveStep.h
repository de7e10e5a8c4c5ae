#pragma once

#include "emulator/EmulatorRun.h"
#include "platform/Services.h"

#include <functional>

namespace fw::emulator {

// Which drives a start may give disks: Diskette A is not the PC's drive,
// drive B is not disabled.
struct DriveUse {
    bool a = true;
    bool b = true;
};

// The prepare step for archives and games of several disks: unpacks the
// archives the paths name into `services.unpackFolder` (refusing the start
// for a bad one), gives the run the unpacked images and the game's disks for
// A and B, shows on the window's status which disks went where, and after
// the run writes the changed disks back. The run is watched to its end
// whenever an archive was unpacked.
PrepareStep archiveStep(const platform::Services& services, std::function<DriveUse()> drives);

} // namespace fw::emulator
