#include "platform/PosixStaging.h"

#include "platform/ProcessAlive.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRunPrefix = "run";
constexpr const char* kOwnerFile = "owner";
// The longest base path: DOSBox aborts on a mount path of 239 bytes, and a
// run folder adds about a dozen.
constexpr std::size_t kMaxBase = 120;

std::string systemError() { return std::strerror(errno); }

Outcome failure(const std::string& what) { return Outcome::failure(what + ": " + systemError()); }

#ifndef _WIN32
Outcome writeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failure(path);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const auto outcome = failure(path);
            ::close(fd);
            return outcome;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return failure(path);
    return Outcome::success();
}

std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// "pid starttime" of a process, as the owner file records it.
std::string ownerRecord(long long pid) { return processIdentity(pid) + "\n"; }

// Whether the owner file names a process that still runs. The launcher's own
// record stands for a run it is still preparing, which never overlaps a
// clean-up: both happen on its one thread.
bool ownerRunning(const std::string& record) {
    return identityPid(record) != static_cast<long long>(::getpid()) && identityRunning(record);
}
#endif

// Whether the path leads to an existing folder of the user's own.
bool ownFolder(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
#endif
}

} // namespace

bool isSafeStagingPath(const std::string& path) {
    if (path.empty() || path.size() > kMaxBase || path.front() != '/') return false;
    for (const char c : path) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '/' || c == '_' || c == '-' || c == '.';
        if (!safe) return false;
    }
    return true;
}

std::string stagingBase(const std::function<std::optional<std::string>(const char*)>& environment) {
    if (auto runtime = environment("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        std::string base = *runtime;
        while (base.size() > 1 && base.back() == '/')
            base.pop_back();
        base += "/fenwarde";
        // A login keeps it for the user; after su it can name someone else's
        // folder, or one that is gone, where no run folder could be made.
        if (isSafeStagingPath(base) && ownFolder(*runtime)) return base;
    }
#ifdef _WIN32
    const std::string user;
#else
    const std::string user = "fenwarde-" + std::to_string(::getuid());
#endif
    std::error_code error;
    std::string temp = fs::temp_directory_path(error).string();
    while (temp.size() > 1 && temp.back() == '/')
        temp.pop_back();
    if (!error && isSafeStagingPath(temp + "/" + user)) return temp + "/" + user;
    return "/tmp/" + user;
}

PosixStaging::PosixStaging()
    : PosixStaging(stagingBase([](const char* name) -> std::optional<std::string> {
          const char* value = std::getenv(name);
          return value ? std::optional<std::string>(value) : std::nullopt;
      })) {}

PosixStaging::PosixStaging(std::string base) : base_(std::move(base)) {}

PosixStaging::~PosixStaging() {
    removeEnded();
#ifndef _WIN32
    if (fallback_) ::rmdir(base_.c_str()); // only when empty: a live run keeps it
#endif
}

#ifndef _WIN32

Outcome PosixStaging::prepareBase() {
    if (::mkdir(base_.c_str(), 0700) != 0 && errno != EEXIST) return failure(base_);
    struct stat info {};
    if (::lstat(base_.c_str(), &info) != 0) return failure(base_);
    // Someone else's folder, or a link planted in a shared temp folder, would
    // let another user see or change the run: a fresh folder of the user's
    // own takes its place for as long as this program runs.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        const std::string taken = base_;
        std::error_code error;
        std::string temp = fs::temp_directory_path(error).string();
        while (temp.size() > 1 && temp.back() == '/')
            temp.pop_back();
        if (error || !isSafeStagingPath(temp + "/fenwarde-XXXXXX")) temp = "/tmp";
        std::string fresh = temp + "/fenwarde-" + std::to_string(::getuid()) + "-XXXXXX";
        if (::mkdtemp(fresh.data()) == nullptr)
            return Outcome::failure(
                taken + (S_ISLNK(info.st_mode) ? " is a link" : " belongs to another user") +
                ", and no private folder could be made in " + temp + " instead: " + systemError());
        base_ = fresh;
        fallback_ = true;
        return Outcome::success();
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(base_.c_str(), 0700) != 0) return failure(base_);
    return Outcome::success();
}

std::string PosixStaging::placeholderRoot() const { return base_ + "/" + std::string(kRunPrefix) + "XXXXXX"; }

Outcome PosixStaging::create(const StageRequest& request, Stage& stage) {
    if (auto ready = prepareBase(); !ready) return ready;
    std::string root = base_ + "/" + std::string(kRunPrefix) + "XXXXXX";
    if (::mkdtemp(root.data()) == nullptr) return failure(base_);
    const Stage made{root, root + "/c", root + "/d", root + "/y"};

    auto undo = [&](Outcome outcome) {
        discard(made);
        return outcome;
    };
    if (auto owned = writeFile(root + "/" + kOwnerFile, ownerRecord(::getpid())); !owned) return undo(owned);

    std::error_code error;
    const fs::path emulator = fs::absolute(request.emulatorFolder, error);
    if (error) return undo(Outcome::failure(request.emulatorFolder + ": " + error.message()));
    if (::symlink(emulator.c_str(), made.c.c_str()) != 0) return undo(failure(made.c));
    if (::mkdir(made.d.c_str(), 0700) != 0) return undo(failure(made.d));
    for (const auto& [name, target] : request.links) {
        const fs::path absolute = fs::absolute(target, error);
        if (error) return undo(Outcome::failure(target + ": " + error.message()));
        const std::string link = made.d + "/" + name;
        if (::symlink(absolute.c_str(), link.c_str()) != 0) return undo(failure(link));
    }
    if (::mkdir(made.y.c_str(), 0700) != 0) return undo(failure(made.y));
    stage = made;
    return Outcome::success();
}

Outcome PosixStaging::write(const Stage& stage, const std::string& name, std::string_view bytes) {
    return writeFile(stage.root + "/" + name, bytes);
}

std::optional<std::string> PosixStaging::read(const Stage& stage, const std::string& name) {
    return readFile(stage.root + "/" + name);
}

void PosixStaging::own(const Stage& stage, long long pid) {
    // Written beside and renamed over, so a clean-up never reads half a record.
    const std::string owner = stage.root + "/" + kOwnerFile;
    if (writeFile(owner + ".new", ownerRecord(pid))) ::rename((owner + ".new").c_str(), owner.c_str());
}

void PosixStaging::discard(const Stage& stage) {
    std::error_code error;
    // remove_all removes links themselves and never enters or follows them.
    if (!stage.root.empty()) fs::remove_all(stage.root, error);
}

void PosixStaging::removeEnded() {
    // Only a real folder of the user's own: through a link planted as the
    // base (the temp folder is shared), the clean-up would remove other
    // folders whose names begin with "run".
    struct stat info {};
    if (::lstat(base_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return;
    std::error_code error;
    for (fs::directory_iterator it(base_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, kRunPrefix.size(), kRunPrefix) != 0) continue;
        std::error_code kind;
        if (!fs::is_directory(it->symlink_status(kind))) continue;
        const std::string root = it->path().string();
        if (auto record = readFile(root + "/" + kOwnerFile)) {
            if (ownerRunning(*record)) continue;
        } else {
            // No owner yet: a run that another launcher is just making. After
            // a minute it is a left-over of a launcher that did not finish.
            const auto age = fs::file_time_type::clock::now() - fs::last_write_time(root, kind);
            if (kind || age < std::chrono::minutes(1)) continue;
        }
        discard({root, {}, {}, {}});
    }
}

#else

Outcome PosixStaging::prepareBase() { return Outcome::failure("not available on this system"); }
Outcome PosixStaging::create(const StageRequest&, Stage&) { return prepareBase(); }
Outcome PosixStaging::write(const Stage&, const std::string&, std::string_view) { return prepareBase(); }
std::optional<std::string> PosixStaging::read(const Stage&, const std::string&) { return std::nullopt; }
void PosixStaging::own(const Stage&, long long) {}
void PosixStaging::discard(const Stage&) {}
void PosixStaging::removeEnded() {}
std::string PosixStaging::placeholderRoot() const { return base_; }

#endif

} // namespace fw::platform
