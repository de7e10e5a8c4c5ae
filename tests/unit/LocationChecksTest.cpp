// The markers of the path boxes follow the boxes without holding up the
// thread that changes them: checks run elsewhere and late answers are dropped.
#include "app/LocationChecks.h"
#include "TempFolder.h"
#include "TosImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

using fw::app::LocationChecks;
using fw::media::LocationKind;
using fw::media::LocationReport;
using fw::media::Severity;
using namespace std::chrono_literals;

namespace {

struct FakeHost : LocationChecks::Host {
    void wake() override { ++wakes; }
    void wakeAfter(std::chrono::milliseconds delay) override { delays.push_back(delay); }
    std::atomic<int> wakes{0};
    std::vector<std::chrono::milliseconds> delays;
};

// Checks that run when the test says so, on a clock the test moves.
struct Manual {
    std::deque<std::function<void()>> jobs; // started, not yet run
    std::vector<std::string> checked;       // paths in the order their checks ran
    LocationChecks::Clock::time_point now{};

    LocationChecks::Options options() {
        return {[this](const std::string& path, LocationKind, std::string_view) {
                    checked.push_back(path);
                    return LocationReport{Severity::Error, "checked " + path};
                },
                [this](std::function<void()> work) { jobs.push_back(std::move(work)); },
                [this] { return now; }};
    }
};

struct LocationChecksFixture : ::testing::Test {
    fw::settings::LaunchSettings s;
    Manual manual;
    std::unique_ptr<LocationChecks> checks;
    FakeHost host;

    void SetUp() override { checks = std::make_unique<LocationChecks>(s, manual.options()); }

    // Runs the oldest check that has not run yet.
    void runOldest() {
        ASSERT_FALSE(manual.jobs.empty());
        auto job = std::move(manual.jobs.front());
        manual.jobs.pop_front();
        job();
    }
    const LocationReport& marker(const fw::forms::TextBox& box) {
        for (std::size_t i = 0; i < checks->boxes().size(); ++i)
            if (checks->boxes()[i].box == &box) return checks->marker(i);
        throw std::logic_error("no such box");
    }
};

} // namespace

TEST_F(LocationChecksFixture, NothingIsCheckedWithoutAHost) {
    s.txtTos104.setText("/roms/tos104.img");
    checks->deliver();
    EXPECT_TRUE(manual.jobs.empty());
    EXPECT_EQ(marker(s.txtTos104), LocationReport{});
}

TEST_F(LocationChecksFixture, TypingOnlyMarksTheBoxAndTheCheckTakesTheTextOnceItSettles) {
    s.txtHd1.setText("/already");
    checks->attach(&host);
    ASSERT_EQ(host.delays, std::vector{0ms});
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 1u); // only the box that holds a path
    runOldest();
    EXPECT_EQ(manual.checked, std::vector<std::string>{"/already"});
    checks->deliver();
    EXPECT_EQ(marker(s.txtHd1), (LocationReport{Severity::Error, "checked /already"}));

    host.delays.clear();
    for (const char* text : {"/r", "/ro", "/rom", "/roms"})
        s.txtTos100.edit(text);
    EXPECT_EQ(host.delays, std::vector{LocationChecks::kSettle}); // one wake for the whole burst
    EXPECT_TRUE(manual.jobs.empty());
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 1u);
    runOldest();
    checks->deliver();
    EXPECT_EQ(manual.checked.back(), "/roms");
    EXPECT_EQ(marker(s.txtTos100), (LocationReport{Severity::Error, "checked /roms"}));
}

TEST_F(LocationChecksFixture, AnAnswerForAPathTheBoxNoLongerHoldsIsDropped) {
    checks->attach(&host);
    s.txtDisketteA.setText("/a");
    checks->deliver();
    s.txtDisketteA.setText("/ab"); // while "/a" is being checked
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 1u); // one check per box at a time
    runOldest();                       // the answer for "/a"
    checks->deliver();
    EXPECT_EQ(marker(s.txtDisketteA), LocationReport{});
    ASSERT_EQ(manual.jobs.size(), 1u); // now "/ab" is checked
    runOldest();
    checks->deliver();
    EXPECT_EQ(marker(s.txtDisketteA), (LocationReport{Severity::Error, "checked /ab"}));
    EXPECT_EQ(manual.checked, (std::vector<std::string>{"/a", "/ab"}));
}

// The disk may have changed since the last check: the same path entered
// again (typed back, chosen again with Browse, dropped, loaded) is checked
// again, and so is a box the window asks to check again.
TEST_F(LocationChecksFixture, TheSamePathEnteredAgainIsCheckedAgain) {
    checks->attach(&host);
    s.txtTos104.setText("/roms/tos.img");
    checks->deliver();
    runOldest();
    checks->deliver();
    ASSERT_EQ(manual.checked, std::vector<std::string>{"/roms/tos.img"});
    std::vector<std::size_t> answered;
    checks->subscribeAnswered([&answered](std::size_t box) { answered.push_back(box); });

    const auto checkedAgain = [this](const char* how) {
        const std::size_t before = manual.checked.size();
        checks->deliver();
        ASSERT_EQ(manual.jobs.size(), 1u) << how;
        runOldest();
        checks->deliver();
        EXPECT_EQ(manual.checked.size(), before + 1) << how;
        EXPECT_EQ(manual.checked.back(), "/roms/tos.img") << how;
    };
    s.txtTos104.setText("/roms/tos.img"); // a program assignment of the same text
    checkedAgain("assigned again");
    s.txtTos104.edit("/roms/tos.im"); // typed away and back before the check
    s.txtTos104.edit("/roms/tos.img");
    checkedAgain("typed back");
    s.txtTos104.edit("/roms/tos.img"); // a character typed over with the same one
    checkedAgain("typed over");
    checks->recheck(8);
    checkedAgain("asked again");
    EXPECT_EQ(answered, (std::vector<std::size_t>{8, 8, 8, 8}));
    EXPECT_EQ(checks->checkedPath(8), "/roms/tos.img");

    // Nothing else is checked anew.
    checks->deliver();
    EXPECT_TRUE(manual.jobs.empty());
}

TEST_F(LocationChecksFixture, EmptyingABoxTakesItsMarkerAwayWithoutACheck) {
    checks->attach(&host);
    s.txtFenwarde.setText("/x");
    checks->deliver();
    runOldest();
    checks->deliver();
    ASSERT_EQ(marker(s.txtFenwarde).severity, Severity::Error);
    s.txtFenwarde.setText("");
    checks->deliver();
    EXPECT_EQ(marker(s.txtFenwarde), LocationReport{});
    EXPECT_TRUE(manual.jobs.empty());
}

TEST_F(LocationChecksFixture, APathThatDoesNotAnswerIsShownAndHoldsUpNothingElse) {
    checks->attach(&host);
    s.txtHd2.setText("/net/hung");
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 1u); // this one never answers
    host.delays.clear();

    // Other boxes are checked meanwhile.
    s.txtHd3.setText("/local");
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 2u);
    auto hung = std::move(manual.jobs.front());
    manual.jobs.pop_front();
    runOldest();
    checks->deliver();
    EXPECT_EQ(marker(s.txtHd3), (LocationReport{Severity::Error, "checked /local"}));
    EXPECT_EQ(marker(s.txtHd2), LocationReport{});

    // Once it is late, the box says so; the host was asked to call back then.
    ASSERT_FALSE(host.delays.empty());
    manual.now += LocationChecks::kOverdue;
    checks->deliver();
    EXPECT_EQ(marker(s.txtHd2), (LocationReport{Severity::Warning, LocationChecks::kNoAnswer}));

    // A newer path gets its own check beside the hung one.
    s.txtHd2.setText("/home/st");
    checks->deliver();
    ASSERT_EQ(manual.jobs.size(), 1u);
    runOldest();
    checks->deliver();
    EXPECT_EQ(marker(s.txtHd2), (LocationReport{Severity::Error, "checked /home/st"}));
    // The hung check answers at last: too late to count.
    hung();
    checks->deliver();
    EXPECT_EQ(marker(s.txtHd2), (LocationReport{Severity::Error, "checked /home/st"}));
}

TEST_F(LocationChecksFixture, ANewerPathWaitsForACheckThatIsOnlySlowThenGoesAhead) {
    checks->attach(&host);
    s.txtHd4.setText("/slow");
    checks->deliver();
    manual.now += 400ms;
    s.txtHd4.setText("/slower");
    checks->deliver();
    EXPECT_EQ(manual.jobs.size(), 1u);
    manual.now += 600ms; // the first check is late now
    checks->deliver();
    EXPECT_EQ(manual.jobs.size(), 2u);
    EXPECT_EQ(marker(s.txtHd4), LocationReport{}); // the box's own path has only just been started
}

TEST_F(LocationChecksFixture, ARelativePathIsCheckedInTheEmulatorFolderWhereTheEmulatorRuns) {
    checks->attach(&host);
    const auto runAll = [&] {
        checks->deliver();
        while (!manual.jobs.empty())
            runOldest();
        checks->deliver();
    };
    s.txtTos104.setText("roms/tos104.img");
    s.txtHd1.setText("/games/hd1");
    s.txtFenwarde.setText("configs");
    runAll();
    // No emulator folder yet: the paths as they stand.
    EXPECT_EQ(marker(s.txtTos104), (LocationReport{Severity::Error, "checked roms/tos104.img"}));

    manual.checked.clear();
    s.txtPaCifiST.setText("/st/pacifist");
    runAll();
    std::sort(manual.checked.begin(), manual.checked.end());
    // Only the relative path of an emulator file is looked at again; the
    // launcher's own folder is its own.
    EXPECT_EQ(manual.checked, (std::vector<std::string>{"/st/pacifist", "/st/pacifist/roms/tos104.img"}));
    EXPECT_EQ(marker(s.txtTos104), (LocationReport{Severity::Error, "checked /st/pacifist/roms/tos104.img"}));
    EXPECT_EQ(marker(s.txtHd1), (LocationReport{Severity::Error, "checked /games/hd1"}));
    EXPECT_EQ(marker(s.txtFenwarde), (LocationReport{Severity::Error, "checked configs"}));

    manual.checked.clear();
    s.txtPaCifiST.setText("");
    runAll();
    EXPECT_EQ(manual.checked, std::vector<std::string>{"roms/tos104.img"});
    EXPECT_EQ(marker(s.txtPaCifiST), LocationReport{});
}

TEST(LocationCheck, PathsFromTheEmulatorFolder) {
    using fw::media::pathFromEmulatorFolder;
    EXPECT_EQ(pathFromEmulatorFolder("tos.img", "/st"), "/st/tos.img");
    EXPECT_EQ(pathFromEmulatorFolder("../roms/tos.img", "/st/emu"), "/st/emu/../roms/tos.img");
    EXPECT_EQ(pathFromEmulatorFolder("/roms/tos.img", "/st"), "/roms/tos.img");
    EXPECT_EQ(pathFromEmulatorFolder("tos.img", ""), "tos.img");
    EXPECT_EQ(pathFromEmulatorFolder("", "/st"), "");
    EXPECT_EQ(pathFromEmulatorFolder("Spiele/Zwölf.st", "/home/jörg/st"), "/home/jörg/st/Spiele/Zwölf.st");
}

TEST_F(LocationChecksFixture, ObserversHearOfEachMarkerThatChanges) {
    std::vector<std::size_t> told;
    checks->subscribe([&](std::size_t box) { told.push_back(box); });
    checks->attach(&host);
    s.txtTos206.setText("/t");
    checks->deliver();
    runOldest();
    checks->deliver();
    checks->deliver();
    EXPECT_EQ(told, std::vector<std::size_t>{10});
    EXPECT_EQ(checks->boxes()[10].box, &s.txtTos206);
    EXPECT_EQ(checks->boxes()[10].tosSlot, "2.06");
}

TEST(LocationChecksThreads, RealThreadsAnswerAndAHungCheckAnswersLateForNothing) {
    // The default starter and clock; a checker that hangs on one path until released.
    auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto open = std::make_shared<bool>(false);
    LocationChecks::Options options;
    options.check = [gate, open](const std::string& path, LocationKind kind, std::string_view slot) {
        if (path == "/net/hung") {
            std::unique_lock lock(gate->first);
            gate->second.wait(lock, [&] { return *open; });
        }
        return fw::media::checkLocation(path, kind, slot);
    };
    fw::test::TempFolder dir;
    const std::string tos = dir.write("tos.img", fw::test::makeTos({}));

    fw::settings::LaunchSettings s;
    FakeHost host;
    LocationChecks checks(s, options);
    checks.attach(&host);
    const auto until = [&](auto done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            std::this_thread::sleep_for(2ms);
            checks.deliver();
        }
        return done();
    };
    s.txtTos104.setText("/net/hung");
    checks.deliver();
    s.txtTos102.setText(tos);
    checks.deliver();
    ASSERT_TRUE(until([&] { return !checks.marker(7).text.empty(); }));
    EXPECT_EQ(checks.marker(7),
              (LocationReport{Severity::Warning, "TOS 1.04, UK, PAL, built 1989-04-06. This box "
                                                 "is for TOS 1.02"}));
    EXPECT_GT(host.wakes.load(), 0);
    EXPECT_EQ(checks.marker(8), LocationReport{});

    s.txtTos104.setText(tos); // while "/net/hung" hangs
    {
        const std::lock_guard lock(gate->first);
        *open = true;
    }
    gate->second.notify_all();
    ASSERT_TRUE(until([&] { return checks.marker(8).severity == Severity::Info; }));
    EXPECT_EQ(checks.marker(8).text, "TOS 1.04, UK, PAL, built 1989-04-06");
}

TEST(LocationChecksThreads, ChecksStillOutWhenTheChecksGoAwayAreHarmless) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<int>>(0);
    LocationChecks::Options options;
    options.check = [release, finished](const std::string&, LocationKind, std::string_view) {
        while (!*release)
            std::this_thread::sleep_for(1ms);
        ++*finished;
        return LocationReport{Severity::Error, "late"};
    };
    {
        fw::settings::LaunchSettings s;
        FakeHost host;
        LocationChecks checks(s, options);
        checks.attach(&host);
        s.txtHd1.setText("/a");
        checks.deliver();
    }
    *release = true;
    for (int i = 0; i < 1000 && *finished == 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(*finished, 1);
}
