#pragma once

#include <string>

namespace fw::platform {

// A modal message box with an OK button only, no icon, titled "Fenwarde".
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text) = 0;
};

} // namespace fw::platform
