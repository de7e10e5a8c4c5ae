#pragma once

#include <string>

namespace fw::platform {

// What a DOSBox program says about itself: its answer to --version. The
// program is asked once and the answer is remembered on this machine until
// the program file changes.
class DosBoxBanners {
public:
    virtual ~DosBoxBanners() = default;
    // Empty when the program gave no answer.
    virtual std::string banner(const std::string& program) = 0;
};

} // namespace fw::platform
