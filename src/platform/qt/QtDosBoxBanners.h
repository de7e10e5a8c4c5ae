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
    // Off: an answer is used but not remembered (a description of a run writes nothing).
    void setRemember(bool remember) { remember_ = remember; }

private:
    std::string file_;
    bool remember_ = true;
};

} // namespace fw::platform
