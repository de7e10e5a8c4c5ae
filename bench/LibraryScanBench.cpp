// The library's core with 10,000 set-ups that the benchmark makes: the scan
// from a warm disk cache until the last row is in the index, against merely
// reading the same files in the same run; what the index takes in memory; and
// one keystroke of the search.
//
// Goals: the scan under 0.5 s and within 3 times the reading alone; the index
// under 30 MB; a keystroke under 10 ms.

#include "../tests/unit/ConfigTestSupport.h"
#include "../tests/unit/TempFolder.h"
#include "../tests/unit/TosImages.h"

#include "library/Library.h"
#include "library/LibraryIndex.h"
#include "library/LibraryScanner.h"
#include "platform/LibraryStore.h"

#ifdef FENWARDE_BENCH_QT_FILES
#include "platform/qt/QtTextFiles.h"
using BenchFiles = fw::platform::QtTextFiles;
#else
#include "../tests/unit/LibraryTestSupport.h"
using BenchFiles = fw::test::DiskTextFiles;
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kSetUps = 10000;
constexpr int kFolders = 100;

const char* const kWords[] = {"Pinball",   "Dreams",  "Dungeon", "Master",     "Lotus", "Turbo",
                              "Populous",  "Xenon",   "Éclair",  "Starglider", "Kick",  "Off",
                              "Speedball", "Carrier", "Command", "Oids"};

struct Library10k {
    fw::test::TempFolder dir;
    std::vector<std::string> paths;
    std::string root;

    Library10k() {
        root = dir.folder("library");
        std::vector<std::string> tos;
        for (int i = 0; i < 5; ++i)
            tos.push_back(
                dir.write("tos/tos" + std::to_string(i) + ".img",
                          fw::test::makeTos({.version = static_cast<std::uint16_t>(0x0100 + 2 * i)})));
        for (int i = 0; i < kSetUps; ++i) {
            const std::string name =
                std::string(kWords[i % 16]) + " " + kWords[(i / 16) % 16] + " " + std::to_string(i);
            const std::string folder = "library/shelf " + std::to_string(i % kFolders);
            const std::string disk = "/home/ann/disks/" + name + " Disk 1.st";
            paths.push_back(dir.write(
                folder + "/" + name + ".fwc",
                fw::test::recordWith({{"txtDisketteA", "\"" + disk + "\""},
                                      {"txtDisketteB", "\"/home/ann/disks/" + name + " Disk 2.st\""},
                                      {"txtTos104", "\"" + tos[i % 5] + "\""},
                                      {"txtPaCifiST", "\"/home/ann/pacifist\""},
                                      {"opt1MB", "#FALSE#"},
                                      {"opt4MB", "#TRUE#"}})));
        }
    }
};

Library10k& library() {
    static Library10k made;
    return made;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double readAll(BenchFiles& files) {
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    std::size_t bytes = 0;
    for (const std::string& path : library().paths) {
        if (!files.read(path, text)) std::abort();
        bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
    return seconds(std::chrono::steady_clock::now() - start);
}

double scanAll(BenchFiles& files, fw::library::LibraryIndex& index) {
    const auto start = std::chrono::steady_clock::now();
    fw::library::LibraryScanner scanner({library().root}, files);
    scanner.run([&](std::vector<fw::library::LibraryRow>&& rows) { index.upsert(std::move(rows)); });
    const double took = seconds(std::chrono::steady_clock::now() - start);
    if (index.size() != kSetUps) std::abort();
    return took;
}

// Reading alone, then the whole scan into an index, in each iteration: the
// ratio of the two in the same run.
void BM_ScanAgainstReading(benchmark::State& state) {
    BenchFiles files;
    readAll(files); // a warm cache
    double read = 0, scan = 0;
    for (auto _ : state) {
        fw::library::LibraryIndex index;
        const double r = readAll(files);
        const double s = scanAll(files, index);
        read += r;
        scan += s;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000 * read / n;
    state.counters["scan_ms"] = 1000 * scan / n;
    state.counters["scan_per_read"] = scan / read;
}
BENCHMARK(BM_ScanAgainstReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The bytes the program holds on its heap now (glibc's count).
std::size_t heapBytes() {
#ifdef __GLIBC__
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

void BM_IndexMemory(benchmark::State& state) {
    BenchFiles files;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = heapBytes();
        state.ResumeTiming();
        auto index = std::make_unique<fw::library::LibraryIndex>();
        scanAll(files, *index);
        state.PauseTiming();
        state.counters["index_MB"] = static_cast<double>(index->bytesUsed()) / 1e6;
        // What the heap grew by while the index was made and is held.
        state.counters["heap_MB"] = static_cast<double>(heapBytes() - before) / 1e6;
        index.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IndexMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

fw::library::LibraryIndex& fullIndex() {
    static fw::library::LibraryIndex index = [] {
        BenchFiles files;
        fw::library::LibraryIndex made;
        scanAll(files, made);
        return made;
    }();
    return index;
}

// One keystroke: the typed text becomes a query and every row is tested, as
// the window's filter does; the text grows one letter at a time, then starts
// again.
void BM_SearchKeystroke(benchmark::State& state) {
    auto& index = fullIndex();
    const std::vector<fw::library::RowId> rows = index.shownRows();
    const std::string typed = "dungeon master 4";
    std::size_t length = 0, found = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        const fw::library::SearchQuery query(typed.substr(0, length));
        found = 0;
        for (const fw::library::RowId id : rows)
            found += index.matches(id, query);
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// The same through search(), which also gives the rows in their order.
void BM_SearchKeystrokeOrdered(benchmark::State& state) {
    auto& index = fullIndex();
    const std::string typed = "eclair kick";
    std::size_t length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        benchmark::DoNotOptimize(index.search(fw::library::SearchQuery(typed.substr(0, length))));
    }
}
BENCHMARK(BM_SearchKeystrokeOrdered)->Unit(benchmark::kMillisecond);

} // namespace
