/*
 * Turns each message into one prefixed line, converts it to the system encoding and flushes it at
 * once.
 */
#include "cli/StderrMessageBox.h"

#include "platform/qt/QtTextFiles.h"

namespace fw::cli {

std::string StderrMessageBox::oneLine(const std::string& text) {
    std::string line;
    bool pendingSpace = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\t') {
            // Breaks before the first character leave no space.
            pendingSpace = !line.empty();
            continue;
        }
        // A run of breaks gives one space, and none beside an existing one: "a\r\n b" becomes "a
        // b". A pending space implies that line is not empty, so back() is valid.
        if (pendingSpace && c != ' ' && line.back() != ' ') line += ' ';
        pendingSpace = false;
        line += c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void StderrMessageBox::show(const std::string& text) {
    const std::string bytes = platform::toSystemEncoding("fenwarde: " + oneLine(text) + "\n");
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    std::fflush(stream_);
}

void StderrMessageBox::warn(const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        show("warning: " + line);
}

} // namespace fw::cli
