#pragma once

#include "platform/MessageBoxService.h"

#include <cstdio>
#include <string>

namespace fw::cli {

// The message box of the headless command line: each message becomes one line
// on standard error, "fenwarde: " and the message with its line breaks joined
// by spaces, in the terminal's encoding.
class StderrMessageBox : public platform::MessageBoxService {
public:
    explicit StderrMessageBox(std::FILE* stream = stderr) : stream_(stream) {}
    void show(const std::string& text) override;
    // Each warning on a line of its own: "fenwarde: warning: ...".
    void warn(const std::vector<std::string>& lines) override;

    // The message as the single line that show() prints, without its line end.
    static std::string oneLine(const std::string& text);

private:
    std::FILE* stream_;
};

} // namespace fw::cli
