#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fw::ui {

// A picture of the window as the program holds it: premultiplied ARGB words
// (QImage::Format_ARGB32_Premultiplied), row after row, made at build time
// from resources/NAME.png by tools/PicturePixels.cpp.
struct PicturePixels {
    std::string_view name;
    int width;
    int height;
    const std::uint32_t* pixels;
};

// Every picture, from the generated file.
std::span<const PicturePixels> picturePixels();

} // namespace fw::ui
