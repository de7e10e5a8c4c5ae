#include "app/FileDrops.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace fw::app {

namespace {

constexpr std::size_t kMaxThreads = 8;

// What the threads that look at the items share; it lives as long as the last of them.
struct Examination {
    Examination(std::vector<std::string> paths, FileDrops::Examiner examiner)
        : paths(std::move(paths)), examiner(std::move(examiner)), results(this->paths.size()) {}

    // Looks at items until none is left.
    void work() {
        for (;;) {
            std::size_t index;
            {
                const std::lock_guard lock(mutex);
                if (next == paths.size()) return;
                index = next++;
            }
            DroppedFile file;
            try {
                file = examiner(paths[index]);
            } catch (const std::exception& error) {
                file = {paths[index],
                        DroppedFile::Kind::Unusable,
                        {},
                        std::string("it could not be looked at (") + error.what() + ")"};
            }
            const std::lock_guard lock(mutex);
            results[index] = std::move(file);
            ++done;
            finished.notify_all();
        }
    }

    const std::vector<std::string> paths;
    const FileDrops::Examiner examiner;
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::optional<DroppedFile>> results;
    std::size_t next = 0, done = 0;
};

} // namespace

std::vector<DroppedFile> FileDrops::examine(const std::vector<Item>& items) const {
    std::vector<std::string> paths;
    for (const Item& item : items)
        if (item.local) paths.push_back(item.path);
    auto shared = std::make_shared<Examination>(paths, examiner_);

    const std::size_t threads = std::min(kMaxThreads, paths.size());
    std::size_t started = 0;
    for (; started < threads; ++started) {
        try {
            std::thread([shared] { shared->work(); }).detach();
        } catch (const std::system_error&) {
            break; // the threads started so far do the work
        }
    }
    if (started == 0) shared->work(); // no thread to be had: look at them here
    {
        std::unique_lock lock(shared->mutex);
        shared->finished.wait_for(lock, deadline_, [&] { return shared->done == paths.size(); });
    }

    std::vector<DroppedFile> files;
    std::size_t next = 0;
    const std::lock_guard lock(shared->mutex);
    for (const Item& item : items) {
        if (!item.local) {
            files.push_back(
                {item.path, DroppedFile::Kind::Unusable, {}, "it is not a file on this computer"});
            continue;
        }
        const std::optional<DroppedFile>& result = shared->results[next++];
        if (result)
            files.push_back(*result);
        else
            files.push_back({item.path,
                             DroppedFile::Kind::Unusable,
                             {},
                             "it did not answer within " + std::to_string(deadline_.count()) +
                                 " ms; it may be on a drive that does not respond"});
    }
    return files;
}

bool FileDrops::drop(const std::vector<Item>& items, std::string_view target) {
    if (items.empty()) return false;
    const std::vector<DroppedFile> files = examine(items);
    const std::optional<std::size_t> into = locationIndex(boxes_, target);
    // With a configuration file in the drop, which boxes are greyed is known
    // only once it is loaded; everything else is known now.
    const bool withConfiguration = std::any_of(files.begin(), files.end(), [](const DroppedFile& file) {
        return file.kind == DroppedFile::Kind::Configuration;
    });
    DropPlan plan = planDrop(files, into, boxes_, withConfiguration);
    if (!plan.refusals.empty()) {
        if (services_.messageBox) services_.messageBox->show(dropRefusalMessage(plan.refusals));
        return false;
    }
    if (const std::optional<std::string> configuration = plan.configuration) {
        // A configuration that cannot be loaded says why and leaves everything as it was.
        if (!config_.loadFile(*configuration)) return false;
        // The loaded settings can grey a box that was free before: the rest of
        // the drop goes where the settings now allow, or not at all.
        std::vector<DroppedFile> rest;
        for (const DroppedFile& file : files)
            if (file.kind != DroppedFile::Kind::Configuration) rest.push_back(file);
        plan = planDrop(rest, into, boxes_);
        if (!plan.refusals.empty()) {
            if (services_.messageBox)
                services_.messageBox->show(dropAfterLoadMessage(*configuration, plan.refusals));
            return true;
        }
    }
    for (const auto& [box, path] : plan.placements)
        FileBrowse::take(*boxes_[box].box, path);
    return true;
}

} // namespace fw::app
