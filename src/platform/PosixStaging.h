#pragma once

#include "platform/Staging.h"

#include <functional>
#include <optional>
#include <string>

namespace fw::platform {

// The folder under which the run folders live: $XDG_RUNTIME_DIR/fenwarde, or
// fenwarde-<user id> in the temp folder when that is unset, is not a folder
// of the user's own, or its path is long or holds characters that DOSBox
// cannot mount; "/tmp" as a last resort.
// `environment` looks up a variable (nullopt: unset).
std::string stagingBase(const std::function<std::optional<std::string>(const char*)>& environment);

// Whether DOSBox can be given this path to mount: letters, digits, "/", "_",
// "-" and "." only, and short enough to leave room for the run folder's names.
bool isSafeStagingPath(const std::string& path);

// Run folders of symbolic links (POSIX). The base folder and every run folder
// are private to the user (mode 0700); an existing base folder must be a real
// folder owned by the user: one of another user's, or a link, is passed over
// for a fresh private folder (mkdtemp) in the temp folder. Each run folder records the process that owns it:
// first the launcher, then the DOSBox it started; it is removed once that
// process has ended, here and when this object is destroyed (at exit).
class PosixStaging final : public Staging {
public:
    // Under stagingBase() of the process's environment.
    PosixStaging();
    explicit PosixStaging(std::string base);
    ~PosixStaging() override;
    PosixStaging(const PosixStaging&) = delete;
    PosixStaging& operator=(const PosixStaging&) = delete;

    const std::string& base() const { return base_; }

    Outcome create(const StageRequest& request, Stage& stage) override;
    Outcome write(const Stage& stage, const std::string& name, std::string_view bytes) override;
    std::optional<std::string> read(const Stage& stage, const std::string& name) override;
    void own(const Stage& stage, long long pid) override;
    void discard(const Stage& stage) override;
    void removeEnded() override;
    std::string placeholderRoot() const override;

private:
    Outcome prepareBase();

    std::string base_;
    bool fallback_ = false; // base_ is a private folder made in place of the usual one
};

} // namespace fw::platform
