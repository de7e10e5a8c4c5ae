#pragma once

#include <QString>

#include <string_view>

namespace fw::ui {

// The model's UTF-8 text as Qt text.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace fw::ui
