/*
 * Keeps the marker of each path box in step with what is found at its path. Changes only set flags
 * and ask the host for a wake; deliver() then does the work on the user-interface thread, taking
 * answers, starting checks and marking late ones. Worker threads reach back only through the
 * mailbox, whose mutex guards what both sides touch. A box's generation number ties an answer to
 * the path it was asked for.
 */
#include "app/LocationChecks.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace fw::app {

// Each check holds a share of this, so a late answer still has somewhere to go after the
// LocationChecks is gone; with no host it is dropped.
struct LocationChecks::Mailbox {
    std::mutex mutex;
    Host* host = nullptr;
    bool woken = false;
    std::vector<Answer> answers;

    void post(Answer answer) {
        const std::lock_guard lock(mutex);
        if (!host) return;
        answers.push_back(std::move(answer));
        // One wake serves a whole batch: three answers posted before the next deliver() call
        // wake() once. The call is made under the lock, so wake() must not run deliver() itself,
        // which takes the same mutex.
        if (!woken) {
            woken = true;
            host->wake();
        }
    }
};

LocationChecks::LocationChecks(settings::LaunchSettings& settings, Options options)
    : boxes_(locationBoxes(settings)), options_(std::move(options)), states_(kLocationBoxCount),
      mailbox_(std::make_shared<Mailbox>()) {
    if (!options_.check) options_.check = &media::checkLocation;
    if (!options_.start)
        options_.start = [](std::function<void()> work) { std::thread(std::move(work)).detach(); };
    if (!options_.now) options_.now = [] { return Clock::now(); };
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // A changed text goes through changed(), an assignment through recheck(), which also
        // covers a text that stayed the same.
        states_[i].subscription = boxes_[i].box->subscribe([this, i] { changed(i); });
        states_[i].assigned = boxes_[i].box->subscribeAssigned([this, i] { recheck(i); });
    }
}

LocationChecks::~LocationChecks() {
    // Comes first so that no thread can reach the host from here on. The observers below capture
    // `this` and have to go as well.
    attach(nullptr);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i].box->unsubscribe(states_[i].subscription);
        boxes_[i].box->unsubscribeAssigned(states_[i].assigned);
    }
}

void LocationChecks::attach(Host* host) {
    {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->host = host;
        mailbox_->woken = false;
        mailbox_->answers.clear();
    }
    host_ = host;
    flushScheduled_ = false;
    overdueWake_.reset();
    // Answers still out belong to the old host: every box is checked afresh.
    for (BoxState& state : states_) {
        state.running = 0;
        // Generation is raised just below, so it differs from both zeros and from checks still
        // out: at 4 it becomes 5, and a late answer for 4 is ignored.
        state.started = state.answered = 0;
        state.dirty = true;
        ++state.generation;
    }
    if (host_) {
        flushScheduled_ = true;
        host_->wakeAfter(std::chrono::milliseconds(0));
    }
}

// On every change of a box: the keystroke's only cost.
void LocationChecks::changed(std::size_t box) {
    states_[box].dirty = true;
    // The other boxes' relative paths are taken from the emulator's folder.
    if (box == kEmulatorBox)
        for (BoxState& state : states_)
            state.dirty = true;
    schedule();
}

void LocationChecks::recheck(std::size_t box) {
    states_.at(box).dirty = true;
    states_[box].again = true;
    schedule();
}

// The first change sets the wake and later ones join it without pushing it back: changes at 0, 40
// and 90 ms share the wake asked for at 0.
void LocationChecks::schedule() {
    if (host_ && !flushScheduled_) {
        flushScheduled_ = true;
        host_->wakeAfter(kSettle);
    }
}

void LocationChecks::deliver() {
    if (!host_) return;
    flushScheduled_ = false;
    const Clock::time_point now = options_.now();

    std::vector<Answer> answers;
    {
        const std::lock_guard lock(mailbox_->mutex);
        // Swapped out so that markers and observers are handled without the lock. `woken` is
        // cleared under the same lock, so an answer posted afterwards brings its own wake.
        answers.swap(mailbox_->answers);
        mailbox_->woken = false;
    }
    for (Answer& answer : answers) {
        BoxState& state = states_.at(answer.box);
        // Outdated answers count here too, since their thread has finished either way.
        if (state.running > 0) --state.running;
        if (answer.generation != state.generation) continue; // the box holds another path by now
        state.answered = answer.generation;
        show(answer.box, std::move(answer.marker));
        answered_.notify(answer.box);
    }

    for (std::size_t i = 0; i < states_.size(); ++i) {
        BoxState& state = states_[i];
        if (state.dirty) {
            state.dirty = false;
            // Text that was altered and put back before the wake gives the same path and needs no
            // new check, unless `again` asks for one.
            if (std::string path = pathToCheck(i); path != state.path || state.again) {
                state.path = std::move(path);
                ++state.generation;
            }
            state.again = false;
        }
        if (state.answered == state.generation) continue;
        // An empty box needs no thread: it is answered here with an empty marker.
        if (state.path.empty()) {
            state.answered = state.generation;
            show(i, {});
            answered_.notify(i);
            continue;
        }
        if (state.started == state.generation) continue;
        const bool overdue = now - state.lastStart >= kOverdue;
        // With a check out for 300 ms, a newer path waits; at 1000 ms it gets a second one, if
        // fewer than kMaxRunning are out in total. A box with none out is not held to that limit.
        if (state.running == 0 || (overdue && running() < kMaxRunning)) start(i, now);
    }

    // Checks that have not answered in time show it; the next such moment wakes us.
    std::optional<Clock::time_point> next;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        BoxState& state = states_[i];
        if (state.running == 0) continue;
        const Clock::time_point due = state.lastStart + kOverdue;
        // Only a late check of the current path marks the box, not one left over from an older
        // path. `answered` stays behind, so the real answer can still replace the marker.
        if (now < due) {
            next = next ? std::min(*next, due) : due;
        } else if (state.started == state.generation && state.answered != state.generation) {
            show(i, {media::Severity::Warning, kNoAnswer});
        }
    }
    if (overdueWake_ && *overdueWake_ <= now) overdueWake_.reset();
    if (next && (!overdueWake_ || *next < *overdueWake_)) {
        overdueWake_ = next;
        // Rounded up, as 0.4 ms cut to 0 would wake before the check is due.
        host_->wakeAfter(std::chrono::ceil<std::chrono::milliseconds>(*next - now));
    }
}

std::size_t LocationChecks::running() const {
    std::size_t count = 0;
    for (const BoxState& state : states_)
        count += state.running;
    return count;
}

std::string LocationChecks::pathToCheck(std::size_t box) const {
    const std::string& text = boxes_[box].box->text();
    // The launcher's own folder is the launcher's; the emulator's folder is
    // where the emulator is started from.
    if (box == kEmulatorBox || box == kLauncherBox) return text;
    return media::pathFromEmulatorFolder(text, boxes_[kEmulatorBox].box->text());
}

void LocationChecks::start(std::size_t box, Clock::time_point now) {
    BoxState& state = states_[box];
    state.started = state.generation;
    // Does not capture `this`, because the check may outlast the object.
    auto work = [mailbox = mailbox_, check = options_.check, box, generation = state.generation,
                 path = state.path, kind = boxes_[box].kind, slot = boxes_[box].tosSlot] {
        Marker marker;
        // An exception leaving a detached thread would end the program, so it becomes an error
        // marker.
        try {
            marker = check(path, kind, slot);
        } catch (const std::exception& error) {
            marker = {media::Severity::Error,
                      std::string("This path could not be checked (") + error.what() + ")"};
        }
        mailbox->post({box, generation, std::move(marker)});
    };
    try {
        options_.start(std::move(work));
    } catch (const std::system_error&) {
        return; // no thread to be had now: the box keeps its marker until its next change
    }
    // Counted only once the start succeeded; otherwise no answer would ever lower the count.
    ++state.running;
    state.lastStart = now;
}

void LocationChecks::show(std::size_t box, Marker marker) {
    if (states_[box].marker == marker) return;
    states_[box].marker = std::move(marker);
    markerChanged_.notify(box);
}

} // namespace fw::app
