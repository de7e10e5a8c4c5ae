#pragma once

#include "media/LocationCheck.h"
#include "settings/LaunchSettings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace fw::app {

// The thirteen path boxes of "Locations", in the order of their rows, with
// what each one holds.
struct LocationBox {
    forms::TextBox* box;
    std::string_view label; // the row's label without its colon: "Tos v1.04"
    media::LocationKind kind;
    std::string_view tosSlot; // "1.04" for a TOS box, else empty
};

inline constexpr std::size_t kLocationBoxCount = 13;
// The places of the boxes that rules single out.
inline constexpr std::size_t kDisketteABox = 0, kDisketteBBox = 1, kEmulatorBox = 11, kLauncherBox = 12;
using LocationBoxes = std::array<LocationBox, kLocationBoxCount>;

LocationBoxes locationBoxes(settings::LaunchSettings& settings);

// The index of the box with this control name.
std::optional<std::size_t> locationIndex(const LocationBoxes& boxes, std::string_view name);

} // namespace fw::app
