// Cost of one keystroke in a TOS box while the preview grows: each keystroke
// appends a block of "Tos = " lines. 10,000 keystrokes are typed (a character,
// then a backspace, so the path keeps its length); the benchmark reports the
// time per keystroke over the first and over the last thousand. The second
// suite types the same with the path checks attached, as in the window: a
// keystroke only marks its box, and the check runs later, elsewhere.
#include "app/frmMain.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kKeystrokes = 10'000;
constexpr int kWindow = 1'000;

void keystroke(fw::forms::TextBox& box, int i) {
    std::string text = box.text();
    if (i % 2 == 0)
        text.push_back('x');
    else
        text.pop_back();
    box.setText(std::move(text));
}

// Takes the checks' requests to be called back and forgets them, as the
// window's event loop would until the keystrokes pause.
struct IdleHost : fw::app::LocationChecks::Host {
    void wake() override {}
    void wakeAfter(std::chrono::milliseconds) override {}
};

void typeInTosBox(benchmark::State& state, bool checked) {
    const int skip = static_cast<int>(state.range(0)); // keystrokes typed before the timed thousand
    for (auto _ : state) {
        fw::app::frmMain form;
        IdleHost host;
        if (checked) form.locationChecks().attach(&host);
        form.Form_Load();
        auto& s = form.settings();
        int n = 0;
        for (const auto& slot : s.tosSlots())
            slot.path->setText("C:\\TOS\\tos" + std::to_string(++n) + ".img");
        for (int i = 0; i < skip; ++i)
            keystroke(s.txtTos162, i);

        const auto start = std::chrono::steady_clock::now();
        for (int i = skip; i < skip + kWindow; ++i)
            keystroke(s.txtTos162, i);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / kWindow);
        benchmark::DoNotOptimize(s.lstINI.count());
        form.locationChecks().attach(nullptr);
    }
}

void TosKeystroke(benchmark::State& state) { typeInTosBox(state, false); }
void TosKeystrokeChecked(benchmark::State& state) { typeInTosBox(state, true); }

// The first and the last thousand of the keystrokes, each timed by hand.
void keystrokeWindows(benchmark::internal::Benchmark* b) {
    b->Arg(0)
        ->Arg(kKeystrokes - kWindow)
        ->ArgName("keystrokesBefore")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20);
}
BENCHMARK(TosKeystroke)->Apply(keystrokeWindows);
BENCHMARK(TosKeystrokeChecked)->Apply(keystrokeWindows);

} // namespace
