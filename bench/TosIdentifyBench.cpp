// Identifying a TOS image: reading its header from bytes in memory, and the
// whole check of a TOS box on a file on disk (look up, open, read the header,
// describe), on a made-up 192 KiB image. The goal is well under a millisecond.
// Also the cost, on the user-interface thread, of handing one settled box to
// a check thread.
#include "app/LocationChecks.h"
#include "media/LocationCheck.h"
#include "media/TosImage.h"

#include "TempFolder.h"
#include "TosImages.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

void TosHeader(benchmark::State& state) {
    const auto bytes = fw::test::makeTos(fw::test::MadeUpTos{});
    for (auto _ : state) {
        const auto id = fw::media::identifyTos(bytes.data(), fw::media::kTosHeaderBytes, bytes.size());
        benchmark::DoNotOptimize(id.describe());
    }
}
BENCHMARK(TosHeader)->Unit(benchmark::kMicrosecond);

// TOS 1.04 as a 192 KiB file in a temp folder of its own.
struct ImageOnDisk {
    fw::test::TempFolder dir;
    std::string path = dir.write("tos104.img", fw::test::makeTos(fw::test::MadeUpTos{}));
};

void TosBoxCheck(benchmark::State& state) {
    const ImageOnDisk image;
    for (auto _ : state) {
        const auto report = fw::media::checkLocation(image.path, fw::media::LocationKind::Tos, "1.04");
        if (report.severity != fw::media::Severity::Info) state.SkipWithError(report.text.c_str());
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(TosBoxCheck)->Unit(benchmark::kMicrosecond);

// Counts the calls that say an answer is waiting; an answer is in the
// mailbox before its call comes.
struct CountingHost : fw::app::LocationChecks::Host {
    void wake() override { ++wakes; }
    void wakeAfter(std::chrono::milliseconds) override {}
    std::atomic<long> wakes{0};
};

// One settled change: deliver() on the user-interface thread starts the box's
// check on a thread of its own. Only that is timed; then the answer is waited
// for and taken in, so that the next change finds no check still running.
void SettledBoxStartsItsCheck(benchmark::State& state) {
    const ImageOnDisk image;
    fw::settings::LaunchSettings s;
    CountingHost host;
    fw::app::LocationChecks checks(s);
    checks.attach(&host);
    long started = 0;
    for (auto _ : state) {
        s.txtTos104.setText(image.path + (started % 2 ? "" : "x"));
        checks.deliver();
        state.PauseTiming();
        ++started;
        while (host.wakes < started)
            std::this_thread::yield();
        checks.deliver(); // takes the answer in
        state.ResumeTiming();
    }
    checks.attach(nullptr);
}
BENCHMARK(SettledBoxStartsItsCheck)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
