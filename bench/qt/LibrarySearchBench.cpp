// One keystroke in the library window's search box over 10,000 set-ups, until
// the list on the screen is up to date (offscreen): the key event, the
// filter, the status line and a synchronous repaint of the list.
#include "TempFolder.h"
#include "library/Library.h"
#include "platform/LibraryStore.h"
#include "platform/qt/QtTextFiles.h"
#include "ui/library/LibraryFilter.h"
#include "ui/library/LibraryWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace fw;

// The constructor indexes this with a literal 14, so the two have to change together: a shorter
// table would be read past its end, a longer one would leave words unused.
const char* const kWords[] = {"Pinball", "Dreams", "Zak",        "Lemmings",  "Populous",
                              "Dungeon", "Master", "Xenon",      "Speedball", "Carrier",
                              "Command", "Éclair", "Starglider", "Oids"};

// 10,000 set-ups in 100 folders, with names made of the words above.
struct Library10k {
    Library10k() {
        // Each file gets this same record, so the set-ups differ only in name and folder.
        const std::string record =
            "#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",0,0,1,0,"
            "#TRUE#,#FALSE#,0,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"
            "#FALSE#,#FALSE#,0,0,255,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,0,0\r\n";
        for (int i = 0; i < 10000; ++i) {
            // The first word changes with each file and the second after every 14: 17 gives
            // "Lemmings Dreams 17.fwc". The number keeps names unique where word pairs repeat,
            // which starts at 196.
            const std::string name =
                std::string(kWords[i % 14]) + " " + kWords[(i / 14) % 14] + " " + std::to_string(i) + ".fwc";
            folder.write("folder " + std::to_string(i % 100) + "/" + name, record);
        }
        library = std::make_unique<library::Library>(store, files);
        library->useFoldersForThisStart({folder.path().string()});
        window =
            std::make_unique<ui::LibraryWindow>(*library, ui::LibraryWindow::Hooks{{}, {}, {}, lookFile()});
        window->show();
        const auto started = std::chrono::steady_clock::now();
        // No event loop runs yet, so events are processed here, up to 10 ms at a time. The 10000
        // has to match the number of files written above, because the wait doesn't end with fewer
        // rows.
        while (window->scanning() || window->setUps().rowCount() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::printf(
            "scan of 10,000 set-ups until all rows are in the window: %.0f ms\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        // Found by object name; a name that matches no child gives null, so renaming either widget
        // means changing it here too.
        search = window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        list = window->findChild<QTableView*>(QStringLiteral("lstSetUps"));
    }
    QString lookFile() const { return QString::fromStdString(folder / "look.ini"); }

    // Members are destroyed in reverse order: the window goes before the library it was given, the
    // library before its store and files, and the folder last.
    test::TempFolder folder;
    platform::MemoryLibraryStore store;
    platform::QtTextFiles files;
    std::unique_ptr<library::Library> library;
    std::unique_ptr<ui::LibraryWindow> window;
    QLineEdit* search = nullptr;
    QTableView* list = nullptr;
};

// Built on the first call, which needs a QApplication because it creates widgets.
Library10k& fixture() {
    static Library10k library;
    return library;
}

// sendEvent delivers directly and takes no ownership, so the events can live on the stack and
// their handlers have run by the time this returns.
void key(QWidget* widget, Qt::Key code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Types "dreams 12" a letter at a time and takes it back again: each
// iteration is one key, a letter (the list narrows) or a backspace (it widens).
void BM_SearchKeystroke(benchmark::State& state) {
    Library10k& f = fixture();
    const QString typed = QStringLiteral("dreams 12");
    int at = 0;
    bool typing = true;
    // Starts from an empty box to agree with at = 0, since an earlier run may have stopped in the
    // middle of the word.
    f.search->clear();
    for (auto _ : state) {
        if (typing) {
            const QChar letter = typed[at];
            // Qt's codes for Latin letters are those of the capitals, so 'd' becomes Key_D;
            // toUpper leaves digits as they are.
            key(f.search, letter == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(letter.toUpper().unicode()),
                letter);
            // With nine characters a full cycle is 18 keys: at climbs to 9, then backspaces bring
            // it back to 0.
            if (++at == typed.size()) typing = false;
        } else {
            key(f.search, Qt::Key_Backspace, QString());
            if (--at == 0) typing = true;
        }
        // repaint() paints before it returns, whereas update() would only queue the painting
        // outside the timed key.
        f.list->viewport()->repaint();
        benchmark::DoNotOptimize(f.window->setUps().rowCount());
    }
    // The count after the last key, so it depends on where in the cycle the run stopped.
    state.counters["shown"] = f.window->setUps().rowCount();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The worst single key: from no words to one letter, and back.
void BM_SearchFirstLetterAndBack(benchmark::State& state) {
    Library10k& f = fixture();
    f.search->clear();
    bool empty = true;
    for (auto _ : state) {
        if (empty)
            key(f.search, Qt::Key_E, QStringLiteral("e"));
        else
            key(f.search, Qt::Key_Backspace, QString());
        // Mirrors the box's content, so letter and backspace alternate strictly.
        empty = !empty;
        f.list->viewport()->repaint();
        benchmark::DoNotOptimize(f.window->setUps().rowCount());
    }
}
BENCHMARK(BM_SearchFirstLetterAndBack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    // Builds the window and finishes the scan now, so that the first benchmark's timing doesn't
    // include them.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
