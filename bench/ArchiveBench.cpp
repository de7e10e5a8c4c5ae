// Archives around a run: unpacking a 720 KiB disk image from a .zip for a
// start (goal: under 20 ms), and writing one changed image back into a .zip
// of five disks once the emulator has ended (goal: under 100 ms). The
// archives are made up here, with libarchive.
#include "emulator/RunMedia.h"
#include "media/Archive.h"
#include "media/ArchiveSession.h"

#include "Archives.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

using fw::test::Kind;

// Unpacks one 720 KiB disk (the archive is read and checked whole, the image
// written into its folder with its record); the clean-up is not timed.
void Archive_Unpack720KiBFromZip(benchmark::State& state) {
    fw::test::TempFolder dir;
    const std::string game = dir / "Game.zip";
    fw::test::writeArchive(game, Kind::Zip, {{"GAME.ST", fw::test::makeStImage()}, {"readme.txt", "x"}});
    const std::string base = dir / "state/fenwarde/unpacked";
    for (auto _ : state) {
        fw::media::ArchiveSession session(base);
        std::string problem;
        if (!session.prepare({{game, fw::media::ArchiveUse::Disks, {}}}, problem)) state.SkipWithError(problem.c_str());
        state.PauseTiming();
        session.finish();
        state.ResumeTiming();
    }
}
BENCHMARK(Archive_Unpack720KiBFromZip)->Unit(benchmark::kMillisecond);

// The after phase of a run of a five-disk game that saved onto disk 2: every
// unpacked copy compared, the archive written anew beside the old one, synced
// and renamed over it. The unpacking before it is not timed.
void Archive_WriteBackOneOfFiveDisks(benchmark::State& state) {
    fw::test::TempFolder dir;
    const std::string game = dir / "Game.zip";
    std::vector<fw::test::Member> disks;
    for (int i = 1; i <= 5; ++i)
        disks.push_back({"GAME_" + std::to_string(i) + ".ST",
                         fw::test::makeStImage(2, 80, 9, "D" + std::to_string(i), static_cast<unsigned char>(i))});
    fw::test::writeArchive(game, Kind::Zip, disks);
    const std::string base = dir / "state/fenwarde/unpacked";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fw::media::ArchiveSession session(base);
        std::string problem;
        if (!session.prepare({{game, fw::media::ArchiveUse::Disks, {}}}, problem)) state.SkipWithError(problem.c_str());
        {
            std::fstream file(session.unpacked()[0].images[1], std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(5000);
            file << "SAVE " << ++round;
        }
        state.ResumeTiming();
        const auto report = session.finish();
        if (report.items.size() != 1 || report.items[0].result != fw::media::WriteBack::Result::WrittenBack)
            state.SkipWithError("not written back");
    }
}
BENCHMARK(Archive_WriteBackOneOfFiveDisks)->Unit(benchmark::kMillisecond);

// What the archive step adds to a start that names no archive: a plain disk
// in A (its name shows no set), a TOS image and a hard disk folder.
void Archive_StepWithoutArchives(benchmark::State& state) {
    fw::test::TempFolder dir;
    using fw::emulator::IniPath;
    const fw::emulator::RunMediaRequest request{
        dir.folder("emu"),
        {{IniPath::Tos104, dir.write("tos.img", "T")}, {IniPath::FloppyA, dir.write("game.st", "A")},
         {IniPath::Hd1, dir.folder("hd")}},
        true,
        true};
    for (auto _ : state) {
        fw::emulator::RunMedia media(dir / "state");
        std::string problem;
        benchmark::DoNotOptimize(media.prepare(request, problem));
        benchmark::DoNotOptimize(media.after());
    }
}
BENCHMARK(Archive_StepWithoutArchives)->Unit(benchmark::kMicrosecond);

} // namespace
