// Loading large configuration files: every record is read and checked, then
// assigned with its rules. Two configurations alternate, so every record
// changes most settings and runs their rules; the TOS paths stay the same so
// that the preview does not grow with the file.

#include "../tests/unit/ConfigTestSupport.h"
#include "../tests/unit/Fakes.h"
#include "../tests/unit/StartedForm.h"

#include "config/ConfigReader.h"

#include <benchmark/benchmark.h>

namespace {

using fw::test::recordWith;

const std::string& recordA() {
    static const std::string record = recordWith({
        {"optMinimize", "#TRUE#"},
        {"txtDisketteA", "\"C:\\DISKS\\Dungeon Master.st\""},
        {"txtHd1", "\"C:\\ST\\HD1\""},
        {"txtTos104", "\"C:\\TOS\\tos104.img\""},
        {"txtPaCifiST", "\"C:\\PACIFIST\""},
        {"sldFrame", "2"},
        {"chkTruecolor", "1"},
        {"opt4MB", "#TRUE#"},
        {"sldVol", "100"},
        {"chkIntMouse", "1"},
        {"optCom2", "#TRUE#"},
        {"sldSens", "3"},
        {"sldDelay", "4"},
        {"chkYMrec", "1"},
    });
    return record;
}

const std::string& recordB() {
    static const std::string record = recordWith({
        {"optFenwardeEnd", "#TRUE#"},
        {"txtDisketteA", "\"C:\\DISKS\\Populous, disk 2.st\""},
        {"txtHd1", "\"D:\\Spiele\\Atari ST\""},
        {"txtTos104", "\"C:\\TOS\\tos104.img\""},
        {"txtPaCifiST", "\"C:\\PACIFIST\""},
        {"chkSTdisk", "1"},
        {"sldFrame", "9"},
        {"optMonochrome", "#TRUE#"},
        {"opt12MB", "#TRUE#"},
        {"sldVol", "200"},
        {"optCom1", "#TRUE#"},
        {"sldSens", "8"},
        {"sldDelay", "7"},
        {"chkLED", "2"},
    });
    return record;
}

std::string fileOf(std::int64_t records) {
    std::string text;
    text.reserve(static_cast<std::size_t>(records) * (recordA().size() + recordB().size()) / 2);
    for (std::int64_t i = 0; i < records; ++i)
        text += (i % 2 == 0) ? recordA() : recordB();
    return text;
}

// The load command as the user runs it, into a newly started form.
void BM_LoadFile(benchmark::State& state) {
    const std::string text = fileOf(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fw::test::FakeWorld world;
        world.files.files["/cfg/big.fwc"] = text;
        auto form = fw::test::startedForm(world.services());
        state.ResumeTiming();

        const bool loaded = form->config().loadFile("/cfg/big.fwc");

        state.PauseTiming();
        if (!loaded) state.SkipWithError("the load was refused");
        form.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFile)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and checking alone, the first half of a load.
void BM_ReadAndCheck(benchmark::State& state) {
    const std::string text = fileOf(state.range(0));
    auto form = fw::test::startedForm();
    const fw::config::ConfigRecord record(form->settings());
    for (auto _ : state) {
        fw::config::ConfigReader reader(record, text);
        fw::config::ConfigValues values;
        while (reader.next(values) == fw::config::ConfigReader::Step::Record) {
        }
        benchmark::DoNotOptimize(values);
        if (reader.recordsRead() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("misread");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndCheck)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
