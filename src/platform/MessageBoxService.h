#pragma once

#include <string>
#include <vector>

namespace fw::platform {

// A modal message box with an OK button only, no icon, titled "Fenwarde".
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text) = 0;
    // Warnings that do not stop what is being done, one line each: in one
    // box, one under the other.
    virtual void warn(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        if (!text.empty()) show(text);
    }
};

} // namespace fw::platform
