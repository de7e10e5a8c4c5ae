#include "emulator/Launcher.h"

namespace fw::emulator {

// Placeholder until the launch command is built.
void Launcher::cmdGo_Click() {}

} // namespace fw::emulator
