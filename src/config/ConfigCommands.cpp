#include "config/ConfigCommands.h"

namespace fw::config {

// Placeholders until the configuration file commands are built.
void ConfigCommands::cmdSave_Click() {}
void ConfigCommands::cmdLoad_Click() {}

} // namespace fw::config
