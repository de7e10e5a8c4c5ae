#pragma once

#include <string>

namespace fw::platform {

// The result of an operation on the outside world: success, or the system's
// reason for the failure.
struct Outcome {
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static Outcome success() { return {}; }
    static Outcome failure(std::string reason) {
        return {reason.empty() ? std::string("unknown error") : std::move(reason)};
    }
};

} // namespace fw::platform
