// Cost of one full composition (lstINIflik, then lstTos).
#include "app/frmMain.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void FullComposition_Startup(benchmark::State& state) {
    fw::app::frmMain form;
    form.Form_Load();
    for (auto _ : state) {
        form.fullComposition();
        benchmark::DoNotOptimize(form.settings().lstINI.count());
    }
}
BENCHMARK(FullComposition_Startup);

void FullComposition_AllPaths200(benchmark::State& state) {
    fw::app::frmMain form;
    form.Form_Load();
    auto& s = form.settings();
    char letter = 'a';
    for (auto* box :
         {&s.txtDisketteA, &s.txtDisketteB, &s.txtHd1, &s.txtHd2, &s.txtHd3, &s.txtHd4, &s.txtTos100,
          &s.txtTos102, &s.txtTos104, &s.txtTos162, &s.txtTos206, &s.txtPaCifiST, &s.txtFenwarde})
        box->setText(std::string(200, letter++));
    s.optDTos104.setValue(true);
    for (auto _ : state) {
        form.fullComposition();
        benchmark::DoNotOptimize(form.settings().lstINI.count());
    }
}
BENCHMARK(FullComposition_AllPaths200);

// The one full composition after a long session of TOS keystrokes: it
// rebuilds the preview to 46 lines and hands the storage of the 20,000
// appended ones back to the system. Timed alone; the typing is not.
void FullComposition_AfterLongTosSession(benchmark::State& state) {
    for (auto _ : state) {
        fw::app::frmMain form;
        form.Form_Load();
        auto& s = form.settings();
        s.SSTab1.setTab(1);
        for (int i = 0; i < 20'000; ++i)
            s.txtTos100.edit(i % 2 ? "C:\\TOS\\A.IMG" : "C:\\TOS\\B.IMG");
        const auto start = std::chrono::steady_clock::now();
        form.fullComposition();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        benchmark::DoNotOptimize(s.lstINI.storedItems());
    }
}
BENCHMARK(FullComposition_AfterLongTosSession)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

// What every full composition adds for the give-back: the check on a list
// that has nothing to give back.
void ReleaseSpareStorage_NothingToGive(benchmark::State& state) {
    fw::app::frmMain form;
    form.Form_Load();
    auto& list = form.settings().lstINI;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.releaseSpareStorage());
}
BENCHMARK(ReleaseSpareStorage_NothingToGive);

} // namespace
