// Identifying a TOS image: reading its header from bytes in memory, and the
// whole check of a TOS box on a file on disk (look up, open, read the header,
// describe), on a made-up 192 KiB image. The goal is well under a millisecond.
// Also the cost, on the user-interface thread, of handing one settled box to
// a check thread.
#include "app/LocationChecks.h"
#include "platform/LocationCheck.h"
#include "platform/TosImage.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> madeUpTos() {
    std::vector<unsigned char> bytes(192 * 1024, 0x4E);
    const unsigned char header[] = {0x60, 0x2E, 0x01, 0x04};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    const unsigned char tail[] = {0x04, 0x06, 0x19, 0x89, 0x00, 0x07};
    std::copy(std::begin(tail), std::end(tail), bytes.begin() + 0x18);
    return bytes;
}

void TosHeader(benchmark::State& state) {
    const auto bytes = madeUpTos();
    for (auto _ : state) {
        const auto id = fw::platform::identifyTos(bytes.data(), fw::platform::kTosHeaderBytes, bytes.size());
        benchmark::DoNotOptimize(id.describe());
    }
}
BENCHMARK(TosHeader)->Unit(benchmark::kMicrosecond);

struct ImageOnDisk {
    ImageOnDisk() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenwarde-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        path = (dir / "tos104.img").string();
        const auto bytes = madeUpTos();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ImageOnDisk() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

void TosBoxCheck(benchmark::State& state) {
    const ImageOnDisk image;
    for (auto _ : state) {
        const auto report = fw::platform::checkLocation(image.path, fw::platform::LocationKind::Tos, "1.04");
        if (report.severity != fw::platform::Severity::Info) state.SkipWithError(report.text.c_str());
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
