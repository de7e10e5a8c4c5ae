/*
 * Gives each INI path role its user-facing description and its DOS base name, both looked up in
 * one table that is indexed by the enum's value.
 */
#include "emulator/IniPaths.h"

#include <cstddef>

namespace fw::emulator {

namespace {

struct RoleNames {
    std::string_view dosBase;
    std::string_view description;
};

// In the order of IniPath.
constexpr RoleNames kRoleNames[] = {
    {"TOS100", "TOS 1.00 image"},  {"TOS102", "TOS 1.02 image"},  {"TOS104", "TOS 1.04 image"},
    {"TOS162", "TOS 1.62 image"},  {"TOS206", "TOS 2.06 image"},  {"FLOPPYA", "floppy A image"},
    {"FLOPPYB", "floppy B image"}, {"HD1", "hard disk 1 folder"}, {"HD2", "hard disk 2 folder"},
    {"HD3", "hard disk 3 folder"}, {"HD4", "hard disk 4 folder"},
};
// Catches a missing or surplus entry, but not two that are swapped.
static_assert(std::size(kRoleNames) == static_cast<std::size_t>(IniPath::Hd4) + 1);

// The index is not checked, so role must be one of the enumerators.
const RoleNames& namesOf(IniPath role) { return kRoleNames[static_cast<std::size_t>(role)]; }

} // namespace

std::string_view describe(IniPath role) { return namesOf(role).description; }

std::string_view dosBaseName(IniPath role) { return namesOf(role).dosBase; }

} // namespace fw::emulator
