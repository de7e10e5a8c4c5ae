/*
 * Builds the table that ties each path box of the settings to its label, its kind and its TOS
 * version, and finds a box's place in that table by control name.
 */
#include "app/LocationBoxes.h"

namespace fw::app {

LocationBoxes locationBoxes(settings::LaunchSettings& s) {
    using media::LocationKind;
    // The table points at the boxes inside `s`, so the settings must outlive it.
    const auto& tos = s.tosSlots();
    // Row order matters: kDisketteABox, kDisketteBBox, kEmulatorBox and kLauncherBox are positions
    // 0, 1, 11 and 12 here.
    return {{
        {&s.txtDisketteA, "Diskette A", LocationKind::DiskImage, {}},
        {&s.txtDisketteB, "Diskette B", LocationKind::DiskImage, {}},
        {&s.txtHd1, "Harddisk 1", LocationKind::Folder, {}},
        {&s.txtHd2, "Harddisk 2", LocationKind::Folder, {}},
        {&s.txtHd3, "Harddisk 3", LocationKind::Folder, {}},
        {&s.txtHd4, "Harddisk 4", LocationKind::Folder, {}},
        {tos[0].path, "Tos v1.00", LocationKind::Tos, tos[0].version},
        {tos[1].path, "Tos v1.02", LocationKind::Tos, tos[1].version},
        {tos[2].path, "Tos v1.04", LocationKind::Tos, tos[2].version},
        {tos[3].path, "Tos v1.62", LocationKind::Tos, tos[3].version},
        {tos[4].path, "Tos v2.06", LocationKind::Tos, tos[4].version},
        {&s.txtPaCifiST, "PaCifiST", LocationKind::EmulatorFolder, {}},
        {&s.txtFenwarde, "Fenwarde", LocationKind::Folder, {}},
    }};
}

// A name that no box has gives nullopt, which a drop passes on as having no target box.
std::optional<std::size_t> locationIndex(const LocationBoxes& boxes, std::string_view name) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].box->name() == name) return i;
    return std::nullopt;
}

} // namespace fw::app
