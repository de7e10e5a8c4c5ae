#pragma once

#include "app/frmMain.h"

#include <memory>
#include <string>
#include <vector>

namespace fw::test {

// A main form after its startup sequence, with whatever services a test gives it.
inline std::unique_ptr<app::frmMain> startedForm(platform::Services services = {}) {
    auto form = std::make_unique<app::frmMain>(services);
    form->Form_Load();
    return form;
}

inline std::vector<std::string> previewLines(const settings::LaunchSettings& s) { return s.lstINI.items(); }

// The preview as the bytes of Pacifist.ini: each line ended by CR LF.
inline std::string previewBytes(const settings::LaunchSettings& s) {
    std::string bytes;
    for (const auto& line : previewLines(s))
        bytes += line + "\r\n";
    return bytes;
}

// The preview lines that start with "Tos = ".
inline std::vector<std::string> tosLines(const settings::LaunchSettings& s) {
    std::vector<std::string> lines;
    for (const auto& line : s.lstINI.items())
        if (line.rfind("Tos = ", 0) == 0) lines.push_back(line);
    return lines;
}

} // namespace fw::test
