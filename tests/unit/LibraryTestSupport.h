#pragma once

#include "ConfigTestSupport.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "library/LibraryRow.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fw::test {

// Text files on the real disk, read as bytes, with the system's reason when
// a file cannot be opened.
class DiskTextFiles : public platform::TextFiles {
public:
    platform::Outcome replace(const std::string& path, std::string_view text) override {
        std::ofstream(path, std::ios::binary) << text;
        return platform::Outcome::success();
    }
    platform::Outcome read(const std::string& path, std::string& text) override {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) return platform::Outcome::failure("it is a folder");
        // A pipe would never end: only regular files are opened, as the real service does.
        if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
            return platform::Outcome::failure("it is not a regular file");
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return platform::Outcome::failure(
                std::filesystem::exists(path, error) ? "Permission denied" : "No such file or directory");
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return platform::Outcome::success();
    }
};

// A set-up record with these settings (setting name → text as written).
inline std::string setUp(const std::map<std::string, std::string>& changes = {}) {
    return recordWith(changes);
}

inline std::string quotedText(const std::string& text) { return "\"" + text + "\""; }

// The names of rows, sorted, for comparing.
inline std::vector<std::string> namesOf(const std::vector<library::LibraryRow>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fw::test
