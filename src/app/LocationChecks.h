#pragma once

#include "app/LocationBoxes.h"
#include "forms/ObserverList.h"
#include "media/LocationCheck.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::app {

// The markers inside the path boxes of "Locations". A change of a box, by
// typing, a load, a picker or a drop, only marks the box (also an assignment
// that leaves its text as it was: the disk may have changed since); a short while later
// the boxes that changed are checked on threads of their own, and each answer
// comes back to the user-interface thread, where it is taken only if the box
// still holds the path that was checked. A path that does not answer (a hung
// network drive) never holds up the window, nor the checks of other boxes or
// of a newer path in the same box. A relative path is checked where the
// emulator will look for it: in the emulator's folder, where it is started.
//
// Nothing is checked until a host is attached: the window attaches one, the
// command line and most tests do not.
class LocationChecks {
public:
    using Marker = media::LocationReport;
    using Clock = std::chrono::steady_clock;

    // How answers get back to the user-interface thread.
    class Host {
    public:
        virtual ~Host() = default;
        // From any thread: call deliver() on the user-interface thread soon.
        virtual void wake() = 0;
        // From the user-interface thread: call deliver() there after `delay`.
        virtual void wakeAfter(std::chrono::milliseconds delay) = 0;
    };

    using Checker =
        std::function<Marker(const std::string& path, media::LocationKind kind, std::string_view tosSlot)>;
    using Starter = std::function<void(std::function<void()> work)>;
    struct Options {
        Checker check;                          // media::checkLocation when empty
        Starter start;                          // a detached std::thread when empty
        std::function<Clock::time_point()> now; // the steady clock when empty
    };

    // From the first change to its check, so that typing is checked once it pauses.
    static constexpr std::chrono::milliseconds kSettle{100};
    // A check running this long shows as not answering, and a newer path in the
    // same box gets a check of its own beside it.
    static constexpr std::chrono::milliseconds kOverdue{1000};
    // Checks that may hang at once, beyond the one per box that is always allowed.
    static constexpr std::size_t kMaxRunning = 32;
    static constexpr const char* kNoAnswer =
        "No answer yet: this location does not respond (a network drive that is not reachable?)";

    explicit LocationChecks(settings::LaunchSettings& settings, Options options = {});
    LocationChecks(const LocationChecks&) = delete;
    LocationChecks& operator=(const LocationChecks&) = delete;
    ~LocationChecks();

    // Starts checking every box with `host`; nullptr stops. Answers that come
    // in after a stop are dropped.
    void attach(Host* host);
    // On the user-interface thread: takes the answers that came in, starts the
    // checks that are due and marks those that do not answer.
    void deliver();

    // Replaces how a path is checked, for the checks started from now on.
    void setChecker(Checker check) {
        options_.check = check ? std::move(check) : Checker(&media::checkLocation);
    }

    const LocationBoxes& boxes() const { return boxes_; }
    const Marker& marker(std::size_t box) const { return states_.at(box).marker; }
    // The path the box's marker was checked for last (relative paths taken
    // from the emulator's folder); empty while the box is empty.
    const std::string& checkedPath(std::size_t box) const { return states_.at(box).path; }

    // Checks the box again soon, also when it holds the path checked last:
    // what is on the disk there may have changed.
    void recheck(std::size_t box);

    // Told with the box's index after its marker changed.
    forms::ObserverList<std::size_t>::Id subscribe(std::function<void(std::size_t)> observer) {
        return markerChanged_.subscribe(std::move(observer));
    }
    void unsubscribe(forms::ObserverList<std::size_t>::Id id) { markerChanged_.unsubscribe(id); }

    // Told with the box's index after each answer taken for it (changed or
    // not), on the user-interface thread: its checked path was reached.
    forms::ObserverList<std::size_t>::Id subscribeAnswered(std::function<void(std::size_t)> observer) {
        return answered_.subscribe(std::move(observer));
    }
    void unsubscribeAnswered(forms::ObserverList<std::size_t>::Id id) { answered_.unsubscribe(id); }

private:
    struct Answer {
        std::size_t box;
        std::uint64_t generation;
        Marker marker;
    };
    // Shared with the threads, which may outlive this object.
    struct Mailbox;

    struct BoxState {
        bool dirty = false;
        bool again = false;           // checked anew even if the path is the same
        std::string path;             // the path of `generation`, as checked
        std::uint64_t generation = 0; // counts the paths the box has held
        std::uint64_t started = 0;    // the generation of the check started last
        std::uint64_t answered = 0;   // the generation whose answer the marker shows
        std::size_t running = 0;      // checks of this box not yet answered
        Clock::time_point lastStart{};
        Marker marker;
        forms::Control::ObserverId subscription = 0;
        forms::Control::ObserverId assigned = 0;
    };

    void changed(std::size_t box);
    void schedule();
    // Checks of every box not yet answered.
    std::size_t running() const;
    // The path that a box's check looks at.
    std::string pathToCheck(std::size_t box) const;
    void start(std::size_t box, Clock::time_point now);
    void show(std::size_t box, Marker marker);

    LocationBoxes boxes_;
    Options options_;
    std::vector<BoxState> states_;
    std::shared_ptr<Mailbox> mailbox_;
    Host* host_ = nullptr;
    bool flushScheduled_ = false;
    std::optional<Clock::time_point> overdueWake_; // when the host will call again for late checks
    forms::ObserverList<std::size_t> markerChanged_;
    forms::ObserverList<std::size_t> answered_;
};

} // namespace fw::app
