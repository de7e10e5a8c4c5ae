// Cost of one full composition (lstINIflik, then lstTos).
#include "app/frmMain.h"

#include <benchmark/benchmark.h>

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

} // namespace
