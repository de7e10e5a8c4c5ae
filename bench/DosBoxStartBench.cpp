// What the launcher adds to a DOSBox start: the checks, the run folder of
// links (and the clean-up of the previous one), the generated configuration,
// RUN.BAT, Pacifist.ini, and the hand-shake's own cost. DOSBox itself is not
// started: a stand-in writes "END 0" into the status file at once, as RUN.BAT
// would after a run that ended well, so one iteration is one whole "Go !"
// (the after phase included) without DOSBox's own 0.65 s.
#include "app/frmMain.h"
#include "platform/PosixStaging.h"
#include "platform/ProcessAlive.h"
#include "platform/RunSettings.h"

#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Whole-file replace through a temporary and a rename, as the real service does.
class PlainTextFiles : public fw::platform::TextFiles {
public:
    fw::platform::Outcome replace(const std::string& path, std::string_view text) override {
        const std::string temporary = path + ".new";
        {
            std::ofstream out(temporary, std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out.flush()) return fw::platform::Outcome::failure("write failed");
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            return fw::platform::Outcome::failure("rename");
        return fw::platform::Outcome::success();
    }
    fw::platform::Outcome read(const std::string& path, std::string& text) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fw::platform::Outcome::failure("cannot be read");
        text.assign(std::istreambuf_iterator<char>(in), {});
        return fw::platform::Outcome::success();
    }
};

// DOSBox's stand-in: RUN.BAT's last word is there as soon as it "starts".
// Its process id names no running process, so the next "Go !" removes its folder.
class InstantDosBox : public fw::platform::ProcessStarter {
public:
    fw::platform::Outcome startDetached(const fw::platform::ProcessRequest& request) override {
        long long pid = 0;
        return startWatched(request, pid);
    }
    fw::platform::Outcome startWatched(const fw::platform::ProcessRequest& request, long long& pid) override {
        std::ofstream(request.workingDirectory + "/y/STATUS.TXT") << "END 0\r\n";
        pid = 0x3FFFFFFF;
        return fw::platform::Outcome::success();
    }
    bool running(long long pid) override { return fw::platform::processRunning(pid); }
};

// The emulator folder, a hard disk folder, a TOS image, a floppy and the
// DOSBox program, in a temp folder of their own.
struct Setup {
    fw::test::TempFolder temp;
    const fs::path& root = temp.path();
    Setup() {
        temp.folder("emu dir/hard disk");
        temp.write("emu dir/PACIFIST.EXE", "\xB4\x4C\xCD\x21");
        temp.write("tos 1.04.img", "TOS");
        temp.write("disk a.st", "A");
        fs::permissions(temp.write("bin-dosbox", "#!/bin/sh\n"), fs::perms::owner_all);
    }
};

void DosBoxGo_WholeLaunch(benchmark::State& state) {
    Setup setup;
    PlainTextFiles files;
    InstantDosBox processes;
    fw::platform::PosixStaging staging((setup.root / "stage").string());
    fw::platform::SleepingTicker ticker;
    fw::platform::FixedRunSettings runSettings;
    runSettings.settings.dosboxProgram = (setup.root / "bin-dosbox").string();

    fw::platform::Services services;
    services.files = &files;
    services.processes = &processes;
    services.staging = &staging;
    services.ticker = &ticker;
    services.runSettings = &runSettings;
    fw::app::frmMain form(services);
    form.Form_Load();
    form.launcher().setEnvironment([](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "DISPLAY") return ":0";
        return std::nullopt;
    });
    auto& s = form.settings();
    s.txtPaCifiST.setText((setup.root / "emu dir").string());
    s.txtHd1.setText((setup.root / "emu dir" / "hard disk").string());
    s.txtTos104.setText((setup.root / "tos 1.04.img").string());
    s.txtDisketteA.setText((setup.root / "disk a.st").string());
    form.fullComposition();

    for (auto _ : state) {
        if (!form.launcher().go()) state.SkipWithError("the DOSBox run did not start");
    }
}
BENCHMARK(DosBoxGo_WholeLaunch)->Unit(benchmark::kMillisecond);

// One look at the status while DOSBox is still starting: the file is not
// there yet and the process runs.
void DosBoxGo_OneHandshakeTick(benchmark::State& state) {
    Setup setup;
    fw::platform::PosixStaging staging((setup.root / "stage").string());
    fw::platform::Stage stage;
    staging.create({(setup.root / "emu dir").string(), {}}, stage);
    const long long self = ::getpid();
    for (auto _ : state) {
        benchmark::DoNotOptimize(staging.read(stage, "y/STATUS.TXT"));
        benchmark::DoNotOptimize(fw::platform::processRunning(self));
    }
}
BENCHMARK(DosBoxGo_OneHandshakeTick)->Unit(benchmark::kMicrosecond);

} // namespace
