// The library's Qt services: its records in the settings file, and the list
// following the disk through the real file system watcher.
#include "ConfigTestSupport.h"
#include "TempFolder.h"
#include "library/Library.h"
#include "platform/qt/QtFolderWatcher.h"
#include "platform/qt/QtLibraryStore.h"
#include "platform/qt/QtRunSettingsStore.h"
#include "platform/qt/QtTextFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using fw::library::Library;
using fw::library::LibraryRow;

// Uses the application object that exists, or makes one on the first call. `app` is null when
// another was there already, and then the instance is looked up. The argument data is static
// because QCoreApplication keeps referring to it for as long as it lives.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "integration_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// Runs the event loop until `done` or `ms` have passed; the time it took.
template <typename Done> qint64 waitFor(Done done, int ms = 3000) {
    // Notices from the file system watcher arrive through the event loop, so a plain sleep would
    // not let them in.
    application();
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before each round of events, so one that already holds returns at
    // once. The result is a time, not a verdict: callers must test the condition again to tell
    // success from a timeout.
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return timer.elapsed();
}

TEST(QtLibraryStore, KeepsFoldersRecordsAndTheLastSetUpBesideTheRunSettings) {
    fw::test::TempFolder dir;
    const std::string file = dir / "Fenwarde.conf";
    fw::platform::QtRunSettingsStore run(file);
    fw::platform::RunSettings settings;
    // Saved before the library writes to the same file, so that the check near the end can show
    // that this value survived.
    settings.way = fw::platform::RunWay::DosBox;
    run.save(settings);
    {
        fw::platform::QtLibraryStore store(file);
        // No stored list and a stored empty list are different answers: nothing has been chosen
        // yet, against an empty choice.
        EXPECT_FALSE(store.folders().has_value());
        store.setFolders({});
        EXPECT_EQ(store.folders(), std::vector<std::string>{});
        // The second folder has a comma, a space and a two-byte UTF-8 letter, which a list joined
        // by commas or stored in another encoding would not give back intact.
        store.setFolders({"/a/b", "/c, d/\xC3\xA9"});
        store.setRecord("/a/b/Game.fwc", {1766400000, true});
        store.setRecord("/a/b/Other.fwc", {std::nullopt, true});
        store.setRecord("/a/b/Gone.fwc", {42, false});
        // Storing a default record takes the entry out again: Gone.fwc is missing from the records
        // expected below.
        store.setRecord("/a/b/Gone.fwc", {});
        store.moveRecord("/a/b/Other.fwc", "/a/b/Renamed.fwc");
        store.setLastSetUp("/a/b/Game.fwc");
        EXPECT_EQ(store.lastSaveError(), "");
    }
    // A second store on the same file, made after the first is destroyed, so the answers come from
    // what was saved.
    fw::platform::QtLibraryStore again(file);
    EXPECT_EQ(again.folders(), (std::vector<std::string>{"/a/b", "/c, d/\xC3\xA9"}));
    const auto records = again.records();
    EXPECT_EQ(records,
              (std::map<std::string, fw::platform::FileRecord>{{"/a/b/Game.fwc", {1766400000, true}},
                                                               {"/a/b/Renamed.fwc", {std::nullopt, true}}}));
    EXPECT_EQ(again.lastSetUp(), "/a/b/Game.fwc");
    EXPECT_EQ(run.load().way, fw::platform::RunWay::DosBox); // the run settings are untouched
    std::ifstream text(file);
    const std::string all((std::istreambuf_iterator<char>(text)), {});
    EXPECT_NE(all.find("[library]"), std::string::npos) << all;
    EXPECT_NE(all.find("[run]"), std::string::npos) << all;
}

TEST(QtFolderWatcher, TheListFollowsFilesAddedRenamedChangedAndRemoved) {
    // The application has to exist before the watcher is used, since its notices need an event
    // loop.
    application();
    fw::test::TempFolder dir;
    const std::string lib = dir.folder("lib");
    const std::string keep = dir.write("lib/Keep.fwc", fw::test::recordWith());
    dir.write("lib/sub/Deep.fwc", fw::test::recordWith());
    fw::platform::MemoryLibraryStore store;
    store.chosen = std::vector<std::string>{lib};
    fw::platform::QtTextFiles files;
    Library library(store, files);
    // The scan runs to its end right here, handing its rows straight to the library. The watcher
    // is attached afterwards, when the folders and files to watch are known.
    const auto scanner = library.makeScanner();
    scanner->run([&](std::vector<LibraryRow>&& rows) { library.addScanned(std::move(rows)); });
    library.scanFinished(*scanner);
    fw::platform::QtFolderWatcher watcher;
    library.attachWatcher(&watcher);
    EXPECT_EQ(watcher.watchedCount(), 4); // two folders, two set-ups
    auto& index = library.index();
    // Remembered so that the last check can tell that Keep.fwc kept its row through the steps,
    // including being rewritten in place.
    const auto keepId = index.idOf(keep);
    index.takeChanges();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> seen;
    };
    const std::string added = dir / "lib/sub/Added.fwc";
    const std::string renamed = dir / "lib/Renamed.fwc";
    // The steps build on each other and must stay in order: the rename takes the file added first,
    // the removal takes the renamed one, and lib/sub still holds Deep.fwc when it is deleted.
    const std::vector<Step> steps = {
        {"a file added in a subfolder", [&] { dir.write("lib/sub/Added.fwc", fw::test::recordWith()); },
         [&] { return index.find(added) != nullptr; }},
        {"a file renamed by another program", [&] { std::filesystem::rename(added, renamed); },
         [&] { return index.find(added) == nullptr && index.find(renamed) != nullptr; }},
        {"a file written in place",
         [&] {
             // Truncates and writes the same file instead of replacing it. Turning opt1MB off and
             // opt6MB on must change the row's memory to "6 MB", which shows that the content was
             // read again.
             std::ofstream(keep, std::ios::binary | std::ios::trunc)
                 << fw::test::recordWith({{"opt1MB", "#FALSE#"}, {"opt6MB", "#TRUE#"}});
         },
         [&] { return index.row(keepId) && index.row(keepId)->memory == "6 MB"; }},
        {"a file removed", [&] { std::filesystem::remove(renamed); },
         [&] { return index.find(renamed) == nullptr; }},
        {"a folder added with a set-up", [&] { dir.write("lib/new/In New.fwc", fw::test::recordWith()); },
         [&] { return index.find(dir / "lib/new/In New.fwc") != nullptr; }},
        {"a folder removed", [&] { std::filesystem::remove_all(dir / "lib/sub"); },
         [&] { return index.find(dir / "lib/sub/Deep.fwc") == nullptr; }},
    };
    // Waits for one step to show before the next one acts, so a late notice cannot be credited to
    // the wrong step.
    for (const Step& step : steps) {
        step.act();
        const qint64 took = waitFor(step.seen);
        EXPECT_TRUE(step.seen()) << step.what << " was not seen within " << took << " ms";
    }
    // Kept all along, with its id: a view keeps its selection.
    EXPECT_EQ(index.idOf(keep), keepId);
}

} // namespace
