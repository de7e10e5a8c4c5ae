#pragma once

#include "platform/DosBoxBanners.h"

#include <string>

namespace fw::platform {

// Runs `PROGRAM --version` (at most 3 seconds, no shell) and remembers the
// answer in the user's settings file beside the run settings, group
// [dosboxBanners], with the program file's size and change time: a program
// that changes is asked again.
class QtDosBoxBanners final : public DosBoxBanners {
public:
    QtDosBoxBanners() = default;
    // A settings file of its own, in INI format (UTF-8 path).
    explicit QtDosBoxBanners(std::string file) : file_(std::move(file)) {}

    std::string banner(const std::string& program) override;

private:
    std::string file_;
};

} // namespace fw::platform
