// The library window over a small library folder: what it shows, the search,
// the keys, a start through the launcher, the commands that reach the main
// window, following the disk, its remembered look and what assistive tools see.
#include "ui/library/LibraryWindow.h"
#include "ConfigTestSupport.h"
#include "DialogWatch.h"
#include "Fakes.h"
#include "TempFolder.h"
#include "WindowFixture.h"
#include "library/Library.h"
#include "media/LocationCheck.h"
#include "platform/qt/QtTextFiles.h"
#include "ui/library/LibraryFilter.h"
#include "ui/library/LibraryHost.h"
#include "ui/library/LibraryTableModel.h"
#include "ui/widgets/Pictures.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

using namespace fw;

namespace {

// Goes through UTF-8, so a path with an accent, such as "\xC3\x89" "clair.fwc", reaches Qt
// unchanged.
QString q(const std::string& text) { return QString::fromStdString(text); }

// A library folder: two readable set-ups (one in a subfolder, with an
// accent), one broken file, and a two-disk set that no set-up names.
struct LibraryFolder {
    // The order counts: `emulator` has to be set before the record of `pinball` is built, because
    // its text goes into that record. The other tests lean on these files by name, so a file added
    // here changes the lists and row counts they expect.
    LibraryFolder() {
        emulator = temp.folder("emu");
        temp.write("emu/pacifist.exe", "#!/bin/sh\n");
        temp.write("lib/pinball/Pinball Dreams.st", std::string(1024, '\0'));
        // The record sets `opt1MB` off as it sets `opt4MB` on, since a record without such changes
        // counts as 1 MB (`eclair` shows that in `everyColumnSorts`). Naming the disk image here
        // is what keeps "Pinball Dreams.st" out of the list of disks without a set-up.
        pinball = temp.write(
            "lib/Pinball Dreams.fwc",
            test::recordWith({{"txtPaCifiST", "\"" + emulator + "\""},
                              {"txtDisketteA", "\"" + (temp / "lib/pinball/Pinball Dreams.st") + "\""},
                              {"opt1MB", "#FALSE#"},
                              {"opt4MB", "#TRUE#"}}));
        // The name is split into two literals because a hex escape takes in every hex digit that
        // follows: "\x89c" would be read as one number. The empty emulator folder is what makes a
        // start of this set-up fail in `aFailedStartSaysWhyOnTheStatusLine`.
        eclair = temp.write("lib/sub/\xC3\x89"
                            "clair.fwc",
                            test::recordWith({{"txtPaCifiST", "\"\""}}));
        broken = temp.write("lib/Broken.fwc", "this is no set-up\r\n");
        disk1 = temp.write("lib/disks/Lonely Disk 1.st", std::string(1024, '\0'));
        disk2 = temp.write("lib/disks/Lonely Disk 2.st", std::string(1024, '\0'));
        root = temp / "lib";
    }
    test::TempFolder temp;
    std::string emulator, root, pinball, eclair, broken, disk1, disk2;
};

// The window as the program makes it, over a library in memory; starts go
// directly to a fake process start.
struct LibraryFixture {
    // `keep` lets a test hand in a store that outlives the fixture, so it can fill it beforehand
    // and look at it afterwards; without one the fixture's own empty store is used. `given` set to
    // false leaves the library without folders, as on a first start. The constructor returns with
    // the window shown and the first scan waited for, so tests can read the lists at once.
    explicit LibraryFixture(LibraryFolder& folder, platform::LibraryStore* keep = nullptr, bool given = true)
        : store(keep ? keep : &ownStore), library(*store, files), processes(log), window(log) {
        // Comes before the window is made, so that its first scan already has the folder.
        if (given) library.useFoldersForThisStart({folder.root});
        runSettings.settings.way = platform::RunWay::Direct;
        ui::LibraryWindow::Hooks hooks;
        hooks.startServices.files = &files;
        hooks.startServices.processes = &processes;
        hooks.startServices.runSettings = &runSettings;
        // The two hooks only write down the path they get, in call order. They hold `this`, so the
        // fixture has to stay where it was built.
        hooks.openInMain = [this](const std::string& file) { opened.push_back(file); };
        hooks.newFromDisk = [this](const std::string& disk) { newFrom.push_back(disk); };
        // The look is kept in the test's own folder. Two fixtures over the same `LibraryFolder`
        // therefore share it, which `remembersItsSizeAndColumnWidths` uses.
        hooks.settingsFile = q(folder.temp / "look.ini");
        libraryWindow = std::make_unique<ui::LibraryWindow>(library, std::move(hooks));
        libraryWindow->show();
        libraryWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(libraryWindow.get())) qWarning("the library window is not active");
        // Events are processed while waiting, so a scan that ends later can still report. On
        // failure the macro returns from this constructor only; the test that built the fixture
        // goes on with the failure recorded.
        QTRY_VERIFY(!libraryWindow->scanning());
    }

    // The widgets are found by object name, so the names set in the window are part of what these
    // tests rely on. A renamed widget gives a null pointer here.
    QLineEdit* search() const { return libraryWindow->findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
    QTableView* list() const { return libraryWindow->findChild<QTableView*>(QStringLiteral("lstSetUps")); }
    QTableView* disks() const { return libraryWindow->findChild<QTableView*>(QStringLiteral("lstDisks")); }
    // Reads the Name column from top to bottom, so the result carries the sorting and the filter
    // of the moment. Row numbers taken from it hold only until the search, the sorting or the
    // files change; the tests look them up again after such a step.
    QStringList names(const QAbstractItemModel& model) const {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, ui::LibraryTableModel::Name).data().toString();
        return shown;
    }
    QStringList setUpNames() const { return names(libraryWindow->setUps()); }

    // Members are built in the order they are declared, whatever the initialiser list says:
    // `store` may point to `ownStore`, and `library` is given `*store` and `files`, so those three
    // have to stand above it.
    platform::MemoryLibraryStore ownStore;
    platform::LibraryStore* store;
    platform::QtTextFiles files;
    library::Library library;
    test::EventLog log;
    test::FakeProcessStarter processes;
    test::FakeWindowState window;
    platform::FixedRunSettings runSettings;
    std::vector<std::string> opened, newFrom;
    // Declared last so that it is destroyed first, while the library, the fakes and the vectors
    // its hooks point to still exist.
    std::unique_ptr<ui::LibraryWindow> libraryWindow;
};

} // namespace

// Qt Test runs each private slot as a test of its own, except `initTestCase`, which runs once
// before them, and `cleanup`, which runs after each. Every test builds its own folder and fixture,
// so none depends on what another left on disk.
class LibraryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }
    // Runs after a failed test too, so a dialog watch that never met its dialog does not answer
    // one in the next test.
    void cleanup() { test::endPendingWatches(); }

    void showsEverySetUpAndTheLoneDisks() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        QCOMPARE(f.libraryWindow->windowTitle(), QStringLiteral("Fenwarde Library"));
        // Compared as images, since `QPixmap` has no comparison by content.
        QCOMPARE(f.libraryWindow->windowIcon().pixmap(32, 32).toImage(), ui::picture("fenwarde32").toImage());
        QTRY_COMPARE(f.setUpNames(), (QStringList{"Broken",
                                                  "\xC3\x89"
                                                  "clair",
                                                  "Pinball Dreams"}));
        QCOMPARE(f.names(f.libraryWindow->disks()), (QStringList{"Lonely Disk 1.st", "Lonely Disk 2.st"}));
        auto* heading = f.libraryWindow->findChild<QLabel*>(QStringLiteral("lblDisks"));
        QCOMPARE(heading->text(), QStringLiteral("Disk images without a set-up"));
        // The columns of a readable set-up.
        const auto& model = f.libraryWindow->setUps();
        const int pinball = f.setUpNames().indexOf("Pinball Dreams");
        QCOMPARE(model.index(pinball, ui::LibraryTableModel::DiskA).data().toString(),
                 QStringLiteral("Pinball Dreams.st"));
        QCOMPARE(model.index(pinball, ui::LibraryTableModel::Memory).data().toString(),
                 QStringLiteral("4 MB"));
        // Disk A's cell tells what the image is, as the Diskette box's marker does.
        const std::string pinballDisk = folder.temp / "lib/pinball/Pinball Dreams.st";
        // The expected text comes from the same check the window should use, so the test does not
        // depend on its wording. The check for an empty text matters: without it two missing
        // descriptions would compare as equal.
        const QString described = q(media::checkLocation(pinballDisk, media::LocationKind::DiskImage).text);
        QVERIFY(!described.isEmpty());
        const QModelIndex diskA = model.index(pinball, ui::LibraryTableModel::DiskA);
        QCOMPARE(diskA.data(Qt::AccessibleDescriptionRole).toString(), described);
        // A set-up's tooltip puts the full path above the description, because the cell itself
        // shows only the file name. For a lone disk, further down, the tooltip is the description
        // alone.
        QCOMPARE(diskA.data(Qt::ToolTipRole).toString(), q(pinballDisk) + "\n" + described);
        const auto& disks = f.libraryWindow->disks();
        const QModelIndex lonely = disks.index(0, ui::LibraryTableModel::DiskA);
        QCOMPARE(lonely.data(Qt::AccessibleDescriptionRole).toString(),
                 q(media::checkLocation(folder.temp / "lib/disks/Lonely Disk 1.st", media::LocationKind::DiskImage).text));
        QCOMPARE(lonely.data(Qt::ToolTipRole).toString(), lonely.data(Qt::AccessibleDescriptionRole).toString());
        QCOMPARE(model.index(pinball, ui::LibraryTableModel::LastStarted).data().toString(), QString());
        // The headings are read through the accessible text, the role that gives every column a
        // name in words, the favourite column included.
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers << model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        QCOMPARE(headers, (QStringList{"Name", "Disk A", "TOS", "Memory", "Last started", "Favourite"}));
    }

    // A file that fails to load keeps its row, and the failure shows in three places: an icon at
    // the name, the full message as its tooltip, and the short reason in the Disk A column, which
    // has no disk to show.
    void anUnreadableFileStaysWithAWarningAndItsReason() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        const auto& model = f.libraryWindow->setUps();
        const int broken = f.setUpNames().indexOf("Broken");
        // `indexOf` gives -1 for a name that is not listed; the checks below need a real row.
        QVERIFY(broken >= 0);
        const QModelIndex name = model.index(broken, ui::LibraryTableModel::Name);
        QVERIFY(!name.data(Qt::DecorationRole).value<QIcon>().isNull());
        const library::LibraryRow& row = model.rowAt(name);
        QVERIFY(!row.readable());
        QCOMPARE(name.data(Qt::ToolTipRole).toString(), q(library::loadFailureMessage(row)));
        QVERIFY(name.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Could not load")));
        QCOMPARE(model.index(broken, ui::LibraryTableModel::DiskA).data().toString(), q(row.failure));
        // A readable one has no icon.
        QVERIFY(model.index(f.setUpNames().indexOf("Pinball Dreams"), 0).data(Qt::DecorationRole).isNull());
    }

    void searchFindsWordsInAnyOrderCaseAndAccentsAside() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        struct Case {
            const char* typed;
            QStringList setUps;
            int disks;
        };
        // Each typed word has to be found somewhere in the row, in its name, folder or disk.
        // "DREAMS pin" finds "Pinball Dreams" because both parts occur in it, while "lonely 2"
        // leaves out "Lonely Disk 1.st", which has only the first word. One search narrows both
        // lists, hence the disk count beside the names.
        const Case cases[] = {
            {"pinball", {"Pinball Dreams"}, 0},
            {"DREAMS pin", {"Pinball Dreams"}, 0},
            {"eclair",
             {"\xC3\x89"
              "clair"},
             0},
            {"sub",
             {"\xC3\x89"
              "clair"},
             0},                                          // its folder
            {"pinball dreams.st", {"Pinball Dreams"}, 0}, // its disk
            {"lonely 2", {}, 1},
            {"nothing like it", {}, 0},
            {"",
             {"Broken",
              "\xC3\x89"
              "clair",
              "Pinball Dreams"},
             2},
        };
        // The text of one case replaces that of the case before. The empty text at the end
        // therefore also shows that a search comes off completely: three set-ups and two disks are
        // back. The lists are compared without waiting, so the filter has to act as soon as the
        // text changes.
        for (const Case& c : cases) {
            f.search()->setText(QString::fromUtf8(c.typed));
            QCOMPARE(f.setUpNames(), c.setUps);
            QCOMPARE(f.libraryWindow->disks().rowCount(), c.disks);
        }
    }

    void theKeyboardGoesFromTheSearchIntoTheListAndBack() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        f.libraryWindow->activateWindow();
        // Waits, because the focus arrives with the window's activation, which the window system
        // may deliver late.
        QTRY_COMPARE(QApplication::focusWidget(), f.search());
        QTest::keyClicks(f.search(), QStringLiteral("dreams"));
        QCOMPARE(f.setUpNames(), QStringList{"Pinball Dreams"});
        // Down does two things at once: it moves the focus into the list and leaves the first
        // match chosen, so Enter would have something to act on.
        QTest::keyClick(f.search(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.list());
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
        // Escape in the list clears the search and goes back to the box.
        QTest::keyClick(f.list(), Qt::Key_Escape);
        QCOMPARE(f.search()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.search());
        QCOMPARE(f.setUpNames().size(), 3);
        // The chosen row stays chosen.
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
        QTest::keyClicks(f.search(), QStringLiteral("xyz"));
        QTest::keyClick(f.search(), Qt::Key_Escape);
        QCOMPARE(f.search()->text(), QString());
    }

    void enterStartsTheSetUpAsGoDoes() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        // Set up before the key is pressed, so that the passing text "Starting..." is recorded as
        // well; `statusText` would give only the latest one.
        QSignalSpy status(f.libraryWindow.get(), &ui::LibraryWindow::statusChanged);
        QTest::keyClicks(f.search(), QStringLiteral("pinball"));
        QTest::keyClick(f.search(), Qt::Key_Return);
        // The test for an empty spy has to come first, as `last()` may not be called on an empty
        // list.
        QTRY_VERIFY(!status.isEmpty() && status.last().first().toString() == QStringLiteral("Started"));
        QStringList said;
        for (const auto& args : status)
            said << args.first().toString();
        QVERIFY2(said.contains(QStringLiteral("Starting Pinball Dreams\u2026")), qPrintable(said.join('|')));
        // The first "Starting" has to come before the last "Started", so the order of the two
        // messages is checked and not only that both appeared.
        QVERIFY(said.indexOf(QStringLiteral("Starting Pinball Dreams\u2026")) < said.lastIndexOf("Started"));
        // Pacifist.ini was written and the emulator started from its folder.
        QCOMPARE(f.processes.started.size(), std::size_t(1));
        QCOMPARE(f.processes.started[0].program, folder.emulator + "/pacifist.exe");
        QVERIFY(std::filesystem::exists(folder.emulator + "/Pacifist.ini"));
        // This machine's record: started today, the set-up last used.
        const int pinball = f.setUpNames().indexOf("Pinball Dreams");
        QCOMPARE(
            f.libraryWindow->setUps().index(pinball, ui::LibraryTableModel::LastStarted).data().toString(),
            q(library::isoDate(std::time(nullptr))));
        QCOMPARE(f.library.lastSetUp(), folder.pinball);
        // A double-click starts it too.
        f.search()->clear();
        // Clearing the search brings the other set-ups back, so "Pinball Dreams" is no longer in
        // row 0 and its row is asked for again.
        const int row = f.setUpNames().indexOf("Pinball Dreams");
        // `visualRect` answers in the coordinates of the viewport, and an item view takes its
        // mouse events there, so the clicks go to the viewport and not to the table.
        const QRect cell = f.list()->visualRect(f.libraryWindow->setUps().index(row, 0));
        // As a mouse does it: the first click, then the second as a double-click.
        QTest::mousePress(f.list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(f.list()->viewport(), Qt::LeftButton, {}, cell.center());
        // Still the one start from the Enter key: a single click only chooses. The count runs on
        // through the test, so the double-click has to bring it to 2.
        QCOMPARE(f.processes.started.size(), std::size_t(1));
        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(f.processes.started.size(), std::size_t(2));
    }

    void aFailedStartSaysWhyOnTheStatusLine() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        // One match is left, the set-up with the empty emulator folder, and Enter in the search
        // box acts on it without a visit to the list. `Key_Enter` is the key of the number pad;
        // the main one is `Key_Return`.
        f.search()->setText(QStringLiteral("eclair"));
        QTest::keyClick(f.search(), Qt::Key_Enter);
        QTRY_COMPARE(f.libraryWindow->statusText(),
                     QStringLiteral("Please set the loactions first !\nSet the PaCifiST folder, the folder "
                                    "that holds pacifist.exe, on the Locations tab."));
        // The status line alone would not show that nothing ran; the fake's empty list does.
        QVERIFY(f.processes.started.empty());
        // A file that cannot be read says what "Load Configuration" would.
        f.search()->setText(QStringLiteral("broken"));
        f.libraryWindow->startChosen();
        QTRY_VERIFY(
            f.libraryWindow->statusText().startsWith(QStringLiteral("Could not load \"") + q(folder.broken)));
        QVERIFY(f.processes.started.empty());
    }

    void theMinimizeActionPutsTheLibraryAway() {
        LibraryFolder folder;
        // Writes over the folder's set-up before the fixture exists, so the first scan already
        // reads the new record. The option for no action is turned off as the one for minimizing
        // is turned on.
        folder.temp.write("lib/Pinball Dreams.fwc",
                          test::recordWith({{"txtPaCifiST", "\"" + folder.emulator + "\""},
                                            {"optNoAction", "#FALSE#"},
                                            {"optMinimize", "#TRUE#"}}));
        LibraryFixture f(folder);
        f.search()->setText(QStringLiteral("pinball"));
        // The fake now reports this text instead of a start. The same set-up is started twice,
        // first failing and then working, so the difference in the window's state comes from the
        // outcome alone.
        f.processes.failure = "No such program";
        f.libraryWindow->startChosen();
        // The start failed: the window came back and says why.
        QTRY_VERIFY(f.libraryWindow->statusText().contains(QStringLiteral("No such program")));
        QVERIFY(!f.libraryWindow->isMinimized());
        f.processes.failure.reset();
        f.libraryWindow->startChosen();
        QTRY_COMPARE(f.libraryWindow->statusText(), QStringLiteral("Started"));
        // Waited for separately, since the window system may report the minimized state only after
        // the status text has changed.
        QTRY_VERIFY(f.libraryWindow->isMinimized());
    }

    void commandsHandTheChosenFileToTheMainWindow() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        f.search()->setText(QStringLiteral("pinball"));
        // Sent to the window and not to a list, so the shortcut has to work wherever the focus is.
        QTest::keyClick(f.libraryWindow.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(f.opened, std::vector<std::string>{folder.pinball});
        // Enter and Ctrl+N on a disk image without a set-up.
        f.search()->clear();
        f.disks()->setFocus();
        // Row 1 is "Lonely Disk 2.st", as the disks are listed by name. Taking the second row
        // shows that the command uses the chosen row and not just the first one.
        f.disks()->selectionModel()->setCurrentIndex(f.libraryWindow->disks().index(1, 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        QTest::keyClick(f.disks(), Qt::Key_Return);
        QTest::keyClick(f.disks(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.newFrom.size(), std::size_t(2));
        QCOMPARE(f.newFrom[0], folder.disk2);
        QCOMPARE(f.newFrom[1], folder.disk2);
        // Ctrl+N on a set-up does nothing but say where to look.
        f.list()->setFocus();
        QTest::keyClick(f.list(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.newFrom.size(), std::size_t(2));
        QVERIFY(f.libraryWindow->statusText().contains(QStringLiteral("Disk images without a set-up")));
    }

    void favouritesAreMarkedAndCanBeKeptOnTop() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        f.search()->setText(QStringLiteral("pinball"));
        // Pressed in the search box, the key still reaches the chosen set-up. The mark is read
        // back from the library's index, so it has to be stored there and not only drawn.
        QTest::keyClick(f.search(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(f.library.index().find(folder.pinball)->favourite);
        f.search()->clear();
        auto* first = f.libraryWindow->findChild<QCheckBox*>(QStringLiteral("chkFavouritesFirst"));
        first->setChecked(true);
        // Both directions are tried because a favourite treated as an ordinary sort key would go
        // to the bottom when the order is turned round. By name "Pinball Dreams" is last of the
        // three, so standing first ascending can only come from the mark.
        f.list()->sortByColumn(ui::LibraryTableModel::Name, Qt::AscendingOrder);
        QCOMPARE(f.setUpNames().first(), QStringLiteral("Pinball Dreams"));
        f.list()->sortByColumn(ui::LibraryTableModel::Name, Qt::DescendingOrder);
        QCOMPARE(f.setUpNames().first(), QStringLiteral("Pinball Dreams"));
        const int top = 0;
        QCOMPARE(f.libraryWindow->setUps()
                     .index(top, ui::LibraryTableModel::Favourite)
                     .data(Qt::AccessibleTextRole),
                 QVariant(QStringLiteral("Favourite")));
        // With the box off the mark no longer counts for the order, though it is still set:
        // "Broken" leads again.
        first->setChecked(false);
        f.list()->sortByColumn(ui::LibraryTableModel::Name, Qt::AscendingOrder);
        QCOMPARE(f.setUpNames().first(), QStringLiteral("Broken"));
        // Ctrl+D again takes the mark away.
        f.search()->setText(QStringLiteral("pinball"));
        f.libraryWindow->toggleFavourite();
        QVERIFY(!f.library.index().find(folder.pinball)->favourite);
    }

    void everyColumnSorts() {
        LibraryFolder folder;
        // Together with the folder's own files this gives the memory sizes 14, 2, 4 and 1 MB and
        // one file without any. Sorted as text, "14 MB" would come before "2 MB", so the Memory
        // column has to sort by number.
        folder.temp.write("lib/Zool.fwc", test::recordWith({{"opt1MB", "#FALSE#"}, {"opt14MB", "#TRUE#"}}));
        folder.temp.write("lib/Arkanoid.fwc",
                          test::recordWith({{"opt1MB", "#FALSE#"}, {"opt2MB", "#TRUE#"}}));
        LibraryFixture f(folder);
        QTRY_COMPARE(f.setUpNames().size(), 5);
        const auto column = [&](int which) {
            QStringList texts;
            for (int row = 0; row < f.libraryWindow->setUps().rowCount(); ++row)
                texts << f.libraryWindow->setUps().index(row, which).data().toString();
            return texts;
        };
        f.list()->sortByColumn(ui::LibraryTableModel::Memory, Qt::AscendingOrder);
        // By amount: 1 MB (two, by name) before 2, 4 and 14 MB; the broken file has none.
        QCOMPARE(column(ui::LibraryTableModel::Memory), (QStringList{"", "1 MB", "2 MB", "4 MB", "14 MB"}));
        f.list()->sortByColumn(ui::LibraryTableModel::Memory, Qt::DescendingOrder);
        QCOMPARE(column(ui::LibraryTableModel::Memory).first(), QStringLiteral("14 MB"));
        // Descending has to be the exact reverse of ascending, rows with equal values included.
        // Nothing has been started or marked here, so in Last started and Favourite all five rows
        // tie, and the order rests on what breaks the tie. A sort that left ties in the same order
        // both ways would fail.
        for (int which : {int(ui::LibraryTableModel::Name), int(ui::LibraryTableModel::DiskA),
                          int(ui::LibraryTableModel::Tos), int(ui::LibraryTableModel::LastStarted),
                          int(ui::LibraryTableModel::Favourite)}) {
            f.list()->sortByColumn(which, Qt::AscendingOrder);
            const QStringList up = f.setUpNames();
            f.list()->sortByColumn(which, Qt::DescendingOrder);
            QStringList down = f.setUpNames();
            std::reverse(down.begin(), down.end());
            QCOMPARE(down, up);
        }
        f.list()->sortByColumn(ui::LibraryTableModel::Name, Qt::AscendingOrder);
        QCOMPARE(f.setUpNames(), (QStringList{"Arkanoid", "Broken",
                                              "\xC3\x89"
                                              "clair",
                                              "Pinball Dreams", "Zool"}));
    }

    void theListFollowsTheDiskKeepingSelectionAndSearch() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        f.search()->setText(QStringLiteral("pinball"));
        // The only match is chosen without a key or click, and this choice is what the later steps
        // have to leave alone.
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
        // Another program adds a matching set-up, and one that does not match.
        folder.temp.write("lib/sub/Pinball Fantasies.fwc", test::recordWith());
        // Proves that new files pass through the search too: this one must not appear while
        // "pinball" stands in the box.
        folder.temp.write("lib/Other.fwc", test::recordWith());
        // The window is given 3000 ms to notice a change by itself; the test never asks for a new
        // scan.
        QTRY_COMPARE_WITH_TIMEOUT(f.setUpNames(), (QStringList{"Pinball Dreams", "Pinball Fantasies"}), 3000);
        QCOMPARE(f.search()->text(), QStringLiteral("pinball"));
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
        // Renamed and removed by a file manager.
        std::filesystem::rename(folder.temp / "lib/sub/Pinball Fantasies.fwc",
                                folder.temp / "lib/sub/Pinball 2.fwc");
        QTRY_COMPARE_WITH_TIMEOUT(f.setUpNames(), (QStringList{"Pinball 2", "Pinball Dreams"}), 3000);
        std::filesystem::remove(folder.temp / "lib/sub/Pinball 2.fwc");
        QTRY_COMPARE_WITH_TIMEOUT(f.setUpNames(), (QStringList{"Pinball Dreams"}), 3000);
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
        // A changed file shows its new values.
        folder.temp.write("lib/Pinball Dreams.fwc",
                          test::recordWith({{"opt1MB", "#FALSE#"}, {"opt8MB", "#TRUE#"}}));
        QTRY_COMPARE_WITH_TIMEOUT(
            f.libraryWindow->setUps().index(0, ui::LibraryTableModel::Memory).data().toString(),
            QStringLiteral("8 MB"), 3000);
        QCOMPARE(f.libraryWindow->chosenPath(), folder.pinball);
    }

    void renameAndTrashAskAndSay() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        f.search()->setText(QStringLiteral("pinball"));
        // The watch is set before the key, because the dialog holds up the key press until it is
        // answered. Once `keyClick` returns, the rename is done and can be checked without
        // waiting.
        test::whenShown<QInputDialog>([](QInputDialog& dialog) {
            dialog.setTextValue(QStringLiteral("Pinball Dreams AGA"));
            dialog.accept();
        });
        QTest::keyClick(f.list(), Qt::Key_F2);
        // The name is typed without its ending, and ".fwc" is kept on the file. The new name still
        // matches the search, so the row stays in view, and the choice follows the file to its new
        // path.
        const std::string renamed = folder.temp / "lib/Pinball Dreams AGA.fwc";
        QVERIFY(std::filesystem::exists(renamed));
        QCOMPARE(f.setUpNames(), QStringList{"Pinball Dreams AGA"});
        QCOMPARE(f.libraryWindow->chosenPath(), renamed);
        // A name that is taken is refused with a message.
        QString refusal;
        // Two watches for two dialogs in a row: the first types the name of "Broken.fwc", the
        // second picks up the message that follows and closes it. Left open, the box would block
        // `renameChosen`.
        test::whenShown<QInputDialog>([](QInputDialog& dialog) {
            dialog.setTextValue(QStringLiteral("Broken"));
            dialog.accept();
        });
        test::whenShown<QMessageBox>([&refusal](QMessageBox& box) {
            refusal = box.text();
            box.accept();
        });
        f.libraryWindow->renameChosen();
        QVERIFY(!refusal.isEmpty());
        // The reason stays on the status line after the box is gone, in the same words.
        QCOMPARE(f.libraryWindow->statusText(), refusal);
        QVERIFY(std::filesystem::exists(renamed));
        // Delete asks first, naming the file; No keeps it.
        QString question;
        test::whenShown<QMessageBox>([&question](QMessageBox& box) {
            question = box.text();
            box.button(QMessageBox::No)->click();
        });
        // The key has to go to the list; in the search box Delete edits the text.
        f.list()->setFocus();
        QTest::keyClick(f.list(), Qt::Key_Delete);
        QCOMPARE(question, q(library::Library::trashQuestion(renamed)));
        QVERIFY(question.contains(QStringLiteral("Pinball Dreams AGA.fwc")));
        QVERIFY(std::filesystem::exists(renamed));
    }

    void theFirstStartOffersTheLastSetUpsFolderAndItsOwn() {
        LibraryFolder folder;
        // The library's own folder lies under this variable. Pointing it into the test's folder,
        // before the fixture is built, keeps the test from making folders in the user's home.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.temp / "data"));
        platform::MemoryLibraryStore store;
        // The last set-up is all the store knows. The folder holding it, "lib/sub", is the first
        // one offered, and the program's own set-ups folder is the second.
        store.last = folder.temp / "lib/sub/\xC3\x89"
                                   "clair.fwc";
        {
            // The inner block destroys the window and the library before the variable is put back,
            // while `store`, declared outside it, outlives them.
            LibraryFixture f(folder, &store, false);
            QVERIFY(f.library.foldersOffered());
            QCOMPARE(f.library.folders(), (std::vector<std::string>{folder.temp / "lib/sub",
                                                                    folder.temp / "data/fenwarde/setups"}));
            QVERIFY(std::filesystem::is_directory(folder.temp / "data/fenwarde/setups"));
            // Only the set-up in "lib/sub" is listed, since the folders above it are not among
            // those offered.
            QCOMPARE(f.setUpNames(), QStringList{"\xC3\x89"
                                                 "clair"});
            QVERIFY2(f.libraryWindow->statusText().contains(q(folder.temp / "lib/sub")),
                     qPrintable(f.libraryWindow->statusText()));
            // A folder dropped onto the list is chosen, and the offered ones with it.
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(q(folder.root + "/disks"))});
            QWidget* viewport = f.list()->viewport();
            // A drop is preceded by an enter event, as in a real drag, and both go to the
            // viewport, where an item view receives them. The position does not matter for a
            // folder; it only has to lie inside the list.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            QVERIFY(drop.isAccepted());
            delete data;
            QVERIFY(!f.library.foldersOffered());
            // The store has nothing chosen until the drop. Then the offered folders are written
            // along with the new one, in that order; saving the dropped folder alone would lose
            // the two the user already saw in use.
            QCOMPARE(store.chosen, std::optional(std::vector<std::string>{
                                       folder.temp / "lib/sub", folder.temp / "data/fenwarde/setups",
                                       folder.root + "/disks"}));
            QTRY_VERIFY(!f.libraryWindow->scanning());
            // The new folder holds two disk images and no set-up, so this list stays the same and
            // only the other one grows.
            QCOMPARE(f.setUpNames(), QStringList{"\xC3\x89"
                                                 "clair"});
            QTRY_COMPARE(f.libraryWindow->disks().rowCount(), 2);
        }
        // A null array means the variable was not set at all, which differs from being set to an
        // empty text; hence it is either removed or given its old value.
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    }

    void remembersItsSizeAndColumnWidths() {
        LibraryFolder folder;
        {
            // The first window has to be closed and destroyed before the second is made, so that
            // what it saves is there to be read. The two share only the settings file in `folder`;
            // each has its own store in memory.
            LibraryFixture f(folder);
            f.libraryWindow->resize(900, 600);
            f.list()->horizontalHeader()->resizeSection(ui::LibraryTableModel::Name, 333);
            f.libraryWindow->close();
        }
        LibraryFixture again(folder);
        QCOMPARE(again.libraryWindow->size(), QSize(900, 600));
        QCOMPARE(again.list()->horizontalHeader()->sectionSize(ui::LibraryTableModel::Name), 333);
    }

    void assistiveToolsSeeATableWithNamedRowsAndHearTheStatus() {
        LibraryFolder folder;
        LibraryFixture f(folder);
        // Qt owns the interfaces it returns here, so the test does not delete them.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.list());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Set-ups"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->columnDescription(ui::LibraryTableModel::DiskA), QStringLiteral("Disk A"));
        QCOMPARE(cells->columnDescription(ui::LibraryTableModel::Favourite), QStringLiteral("Favourite"));
        const int pinball = f.setUpNames().indexOf("Pinball Dreams");
        // The row is described by the set-up's name, so a screen reader can say which set-up it is
        // on instead of a row number.
        QCOMPARE(cells->rowDescription(pinball), QStringLiteral("Pinball Dreams"));
        QAccessibleInterface* search = QAccessible::queryAccessibleInterface(f.search());
        QCOMPARE(search->text(QAccessible::Name), QStringLiteral("Search"));
        // Goes over all buttons instead of a fixed list, so a button added later without a name
        // fails here, and the message gives its object name.
        for (QPushButton* button : f.libraryWindow->findChildren<QPushButton*>())
            QVERIFY2(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty(),
                     qPrintable(button->objectName()));
        // The status line is named by what it says (the bus hears the change:
        // tests/e2e/library_access.sh).
        auto* statusLine = f.libraryWindow->findChild<QLabel*>(QStringLiteral("lblStatus"));
        // A search without a match is an easy way to change the status: the text then quotes what
        // was typed, and the label's accessible name has to follow it.
        f.search()->setText(QStringLiteral("nothing like it"));
        QVERIFY(f.libraryWindow->statusText().contains(QStringLiteral("nothing like it")));
        QCOMPARE(QAccessible::queryAccessibleInterface(statusLine)->text(QAccessible::Name),
                 f.libraryWindow->statusText());
    }
};

// The library beside the main window, whose form reads the real files.
struct HostFixture {
    LibraryFolder folder;
    test::WindowFixture main;
    platform::QtTextFiles files;
    platform::Services services = main.world.services();
    // Optional because the host can be made only after `services` has been given the real files,
    // which happens in the constructor's body. As the last member it is destroyed first, before
    // the form and the window it was given.
    std::optional<ui::LibraryHost> host;

    HostFixture() {
        // The form and the host both have to get the changed services: the set-ups lie on the real
        // disk, and the form has to load the same files the library lists.
        services.files = &files;
        main.form.setServices(services);
        host.emplace(main.form, main.window, services,
                     ui::LibraryHost::Options{{folder.root}, folder.temp / "store.ini", q(folder.temp / "look.ini")});
    }
};

// The library beside the main window: Ctrl+L, Ctrl+E and a new set-up from a disk.
class LibraryHostTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }
    void cleanup() { test::endPendingWatches(); }

    void ctrlLOpensTheLibraryAndCtrlELoadsIntoTheMainWindow() {
        HostFixture f;
        LibraryFolder& folder = f.folder;
        test::WindowFixture& main = f.main;
        ui::LibraryHost& host = *f.host;
        main.window.activateWindow();
        // Pressed in the main window, which has to create the library window on demand; the
        // pointer is checked before it is used below.
        QTest::keyClick(&main.window, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(host.window());
        QTRY_VERIFY(host.window()->isVisible());
        QTRY_VERIFY(!host.window()->scanning());
        // Called directly, as the library window's own Ctrl+E is covered by the other class. A
        // load has to reach the form's fields as well as the file name held by the dialog `CD2`.
        host.openInMain(folder.pinball);
        QCOMPARE(main.model().txtLoad.text(), std::string("Pinball Dreams.fwc"));
        QCOMPARE(main.model().txtPaCifiST.text(), folder.emulator);
        QCOMPARE(main.world.CD2.fileName(), folder.pinball);
        // A load that fails changes nothing (all or nothing).
        host.openInMain(folder.broken);
        QCOMPARE(main.model().txtLoad.text(), std::string("Pinball Dreams.fwc"));
        // The failure is told in exactly one message box, and the name in `txtLoad` is still that
        // of the set-up loaded before.
        QCOMPARE(main.world.messageBox.shown.size(), std::size_t(1));
        // Ctrl+L again raises the same window.
        ui::LibraryWindow* first = host.window();
        host.show();
        QCOMPARE(host.window(), first);
    }

    void aNewSetUpFromADiskTakesTheLastOneAsTemplate() {
        HostFixture f;
        LibraryFolder& folder = f.folder;
        test::WindowFixture& main = f.main;
        ui::LibraryHost& host = *f.host;
        // Loading a set-up in the main window makes it the one last used.
        main.form.config().loadFile(folder.pinball);
        // The form is changed after loading so that the two possible sources differ: the values
        // expected below can come only from the file of the last set-up, not from what the form
        // shows now.
        main.model().txtPaCifiST.setText("changed since");
        main.model().chkSTdisk.setValue(1);
        host.newFromDisk(folder.disk1);
        QCOMPARE(main.model().txtPaCifiST.text(), folder.emulator); // from the template
        QCOMPARE(main.model().chkSTdisk.value(), 0);
        QCOMPARE(main.model().txtDisketteA.text(), folder.disk1);
        // Only the first disk is handed over. Drive B gets "Lonely Disk 2.st", the next disk of
        // the same set, found beside it.
        QCOMPARE(main.model().txtDisketteB.text(), folder.disk2);
        // The save dialog offers the disk's name in the disk's folder.
        main.world.CD2.answer(std::nullopt);
        // This folder differs from the disk's own, so the name offered by the dialog shows which
        // of them wins: "lib/disks" and not "lib". The ".st" of the image is replaced by ".fwc".
        main.model().txtFenwarde.setText(folder.temp / "lib");
        main.form.cmdSave_Click();
        QCOMPARE(main.world.CD2.openings.back().fileName, folder.temp / "lib/disks/Lonely Disk 1.fwc");
    }
};

// Written out because there are two test classes, and Qt's ready-made main function runs one. Both
// share a single `QApplication`, of which a process may have only one at a time, and each test
// object is gone before the next is made.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        LibraryWindowTest test;
        // `qExec` returns the number of failed tests. Joined with "or", the result is zero only if
        // both classes passed; it is not a total, as 1 and 3 failures give 3.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        LibraryHostTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "LibraryWindowTest.moc"
