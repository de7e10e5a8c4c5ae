// The markers inside the path boxes of "Locations", on the real widgets.
#include "ui/main/PathMarkers.h"
#include "ui/access/Announcer.h"
#include "ui/main/PathWatcher.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

using namespace fw;

namespace {

// The button Qt draws for a box's marker.
QWidget* markerButton(QLineEdit* box) {
    for (QToolButton* button : box->findChildren<QToolButton*>())
        if (button->isVisibleTo(box)) return button;
    return nullptr;
}

std::size_t indexOf(test::WindowFixture& f, const char* name) {
    const auto& boxes = f.form.locationChecks().boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].box->name() == name) return i;
    return 99;
}

} // namespace

class PathMarkersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void aPathThatCannotBeUsedShowsAnIconWithItsOwnTooltipAndDescription() {
        test::WindowFixture f;
        test::TempFolder dir;
        f.clickTab(1);
        auto* box = f.widget<QLineEdit>("txtDisketteA");
        QAction* marker = f.window.markers().marker(indexOf(f, "txtDisketteA"));
        QVERIFY(marker && !marker->isVisible());

        // Typed, as a user types it.
        box->setFocus();
        QTest::keyClicks(box, QString::fromStdString(dir.path().string() + "/nothing.st"));
        QTRY_VERIFY(marker->isVisible());
        QCOMPARE(marker->toolTip(), QStringLiteral("File not found"));
        QVERIFY(!marker->icon().isNull());
        QVERIFY(box->toolTip().isEmpty());
        QCOMPARE(box->accessibleDescription(), QStringLiteral("File not found"));
        QWidget* button = markerButton(box);
        QVERIFY(button);
        QCOMPARE(button->accessibleDescription(), QStringLiteral("File not found"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Description), QStringLiteral("File not found"));
        QVERIFY(!access->text(QAccessible::Name).isEmpty());
        // Inside the box, at its right end.
        QVERIFY(box->rect().contains(button->geometry()));
        QVERIFY(button->geometry().right() > box->width() - 8);

        // A folder where a disk image is wanted; then the box emptied: no marker at all.
        f.model().txtDisketteA.setText(dir.folder("disks"));
        QTRY_COMPARE(marker->toolTip(), QStringLiteral("This is a folder; a disk image is needed here"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTRY_VERIFY(!marker->isVisible());
        QVERIFY(marker->toolTip().isEmpty());
        QVERIFY(box->accessibleDescription().isEmpty());
    }

    // The keyboard cannot hover: a box reached with Tab, Shift+Tab or its
    // label's shortcut shows its marker's tooltip once that key is let go.
    void aBoxReachedWithTheKeyboardShowsItsMarkersTooltip_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Tab") << "txtDisketteA" << int(Qt::TabFocusReason) << "File not found";
        QTest::newRow("Shift+Tab") << "txtHd1" << int(Qt::BacktabFocusReason) << "Folder not found";
        QTest::newRow("label shortcut") << "txtHd1" << int(Qt::ShortcutFocusReason) << "Folder not found";
        QTest::newRow("mouse") << "txtHd1" << int(Qt::MouseFocusReason) << "";
        QTest::newRow("no marker") << "txtHd2" << int(Qt::TabFocusReason) << "";
    }
    void aBoxReachedWithTheKeyboardShowsItsMarkersTooltip() {
        QFETCH(QString, box);
        QFETCH(int, reason);
        QFETCH(QString, shown);
        test::WindowFixture f;
        test::TempFolder dir;
        f.model().txtDisketteA.setText(dir.path().string() + "/nothing.st");
        f.model().txtHd1.setText(dir.path().string() + "/no folder");
        f.clickTab(1);
        QTRY_VERIFY(f.window.markers().marker(indexOf(f, "txtDisketteA"))->isVisible());
        QTRY_VERIFY(f.window.markers().marker(indexOf(f, "txtHd1"))->isVisible());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        auto* edit = f.widget<QLineEdit>(box.toLatin1().constData());
        edit->setFocus(Qt::FocusReason(reason));
        QTest::keyRelease(edit, Qt::Key_Shift); // a modifier let go first does not count
        QVERIFY(!QToolTip::isVisible());
        QTest::keyRelease(edit, reason == Qt::ShortcutFocusReason ? Qt::Key_H : Qt::Key_Tab);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), shown);
        // The next key typed in the box takes it away, and brings none back.
        QTest::keyClick(edit, Qt::Key_End);
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }

    // A marker that changes while the keyboard's tooltip shows takes the
    // tooltip away; it would say what no longer holds.
    void theKeyboardsTooltipGoesWhenTheMarkerChanges() {
        test::WindowFixture f;
        test::TempFolder dir;
        f.model().txtHd1.setText(dir.path().string() + "/no folder");
        f.clickTab(1);
        QAction* marker = f.window.markers().marker(indexOf(f, "txtHd1"));
        QTRY_VERIFY(marker->isVisible());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* edit = f.widget<QLineEdit>("txtHd1");
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(edit, Qt::Key_Tab);
        QVERIFY(QToolTip::isVisible());
        f.model().txtHd1.setText(dir.folder("there"));
        QTRY_VERIFY(!marker->isVisible());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void aTosBoxSaysWhatItsImageIs() {
        test::WindowFixture f;
        test::TempFolder dir;
        const QString tos = QString::fromStdString(dir.write("tos.img", test::makeTos({})));
        f.model().txtTos104.setText(tos.toStdString());
        f.model().txtTos100.setText(tos.toStdString());
        f.clickTab(1);
        QAction* own = f.window.markers().marker(indexOf(f, "txtTos104"));
        QAction* other = f.window.markers().marker(indexOf(f, "txtTos100"));
        QTRY_COMPARE(own->toolTip(), QStringLiteral("TOS 1.04, UK, PAL, built 1989-04-06"));
        QTRY_COMPARE(other->toolTip(),
                     QStringLiteral("TOS 1.04, UK, PAL, built 1989-04-06.\nThis box is for TOS 1.00"));
        // The screen reader hears it as one text.
        QCOMPARE(f.widget<QLineEdit>("txtTos100")->accessibleDescription(),
                 QStringLiteral("TOS 1.04, UK, PAL, built 1989-04-06. This box is for TOS 1.00"));
        QVERIFY(own->isVisible() && other->isVisible());
        // A note and a warning do not look alike.
        QVERIFY(own->icon().pixmap(16).toImage() != other->icon().pixmap(16).toImage());
    }

    void markersAreTheOnlyTooltipsBesideTheFiveButtons() {
        test::WindowFixture f;
        f.model().txtHd1.setText("/no/such/folder/anywhere");
        QAction* marker = f.window.markers().marker(indexOf(f, "txtHd1"));
        QTRY_VERIFY(marker->isVisible());
        QStringList owners;
        for (QWidget* w : f.window.findChildren<QWidget*>())
            if (!w->toolTip().isEmpty())
                owners << (qobject_cast<QLineEdit*>(w->parentWidget())
                               ? w->parentWidget()->objectName() + "/marker"
                               : w->objectName());
        owners.sort();
        QCOMPARE(owners, QStringList({"optColour", "optCustomMode", "optLineMode", "optMonochrome",
                                      "optScreenMode", "txtHd1/marker"}));
    }

    void typingGoesOnWhileACheckHangs() {
        // A check that hangs as one on an unreachable network drive would,
        // until the test lets it go (or gives up after half a minute).
        struct Gate {
            std::mutex mutex;
            std::condition_variable opened;
            bool open = false;
            std::atomic<bool> entered{false}, gaveUp{false};
        };
        auto gate = std::make_shared<Gate>();
        test::WindowFixture f;
        f.form.locationChecks().setChecker(
            [gate](const std::string& path, media::LocationKind kind, std::string_view slot) {
                if (path.find("/net/hung") != std::string::npos) {
                    gate->entered = true;
                    std::unique_lock lock(gate->mutex);
                    if (!gate->opened.wait_for(lock, std::chrono::seconds(30), [&] { return gate->open; }))
                        gate->gaveUp = true;
                }
                return media::checkLocation(path, kind, slot);
            });
        f.clickTab(1);
        auto* hd1 = f.widget<QLineEdit>("txtHd1");
        auto* tos = f.widget<QLineEdit>("txtTos104");
        QAction* hd1Marker = f.window.markers().marker(indexOf(f, "txtHd1"));
        QAction* tosMarker = f.window.markers().marker(indexOf(f, "txtTos104"));

        hd1->setFocus();
        QTest::keyClicks(hd1, QStringLiteral("/net/hung"));
        QTRY_VERIFY(gate->entered);
        // While it hangs, every keystroke lands and other boxes are checked.
        tos->setFocus();
        QTest::keyClicks(tos, QStringLiteral("/no/such/tos.img"));
        QCOMPARE(tos->text(), QStringLiteral("/no/such/tos.img"));
        QCOMPARE(f.model().txtTos104.text(), std::string("/no/such/tos.img"));
        QTRY_COMPARE(tosMarker->toolTip(), QStringLiteral("File not found"));
        // The hung box says that it does not answer.
        QTRY_COMPARE(hd1Marker->toolTip(), QString::fromLatin1(app::LocationChecks::kNoAnswer));
        QVERIFY(hd1Marker->isVisible());

        // Another path in the same box is checked beside the hung check.
        hd1->setFocus();
        hd1->selectAll();
        QTest::keyClicks(hd1, QStringLiteral("/no/such/folder"));
        QTRY_COMPARE(hd1Marker->toolTip(), QStringLiteral("Folder not found"));
        QVERIFY(!gate->gaveUp); // all this happened while the check hung

        // The hung check answers at last; its answer is for a path the box no longer holds.
        {
            const std::lock_guard lock(gate->mutex);
            gate->open = true;
        }
        gate->opened.notify_all();
        QTest::qWait(300);
        QCOMPARE(hd1Marker->toolTip(), QStringLiteral("Folder not found"));
    }

    // A marker that appears or changes is said to assistive tools while the
    // user is at its box or the row's Browse button; not while elsewhere.
    void aNewMarkerIsAnnouncedWhereTheUserIs() {
        test::WindowFixture f;
        test::TempFolder dir;
        f.clickTab(1);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        ui::Announcer& announcer = f.window.markers().announcer();
        auto* box = f.widget<QLineEdit>("txtHd1");
        QAction* marker = f.window.markers().marker(indexOf(f, "txtHd1"));
        box->setFocus();
        QTest::keyClicks(box, QString::fromStdString(dir.path().string() + "/none"));
        QTRY_COMPARE(announcer.lastMessage(), QStringLiteral("Folder not found"));
        // At the Browse button (where a picker gives the focus back).
        f.widget("cmdHD1")->setFocus();
        f.model().txtHd1.setText(dir.write("file", "x"));
        QTRY_COMPARE(announcer.lastMessage(), QStringLiteral("This is a file; a folder is needed here"));
        // Elsewhere: the marker changes, nothing is said.
        f.widget("txtHd2")->setFocus();
        f.model().txtHd1.setText(dir.path().string() + "/other");
        QTRY_COMPARE(marker->toolTip(), QStringLiteral("Folder not found"));
        QTest::qWait(50);
        QCOMPARE(announcer.lastMessage(), QStringLiteral("This is a file; a folder is needed here"));
    }

    // A path entered again is checked again: a TOS image put in place after
    // the check no longer shows "File not found" once its path is chosen
    // again (here while the window is hidden, so nothing watches the disk).
    void aPathEnteredAgainIsCheckedAgain() {
        test::WindowFixture f;
        test::TempFolder dir;
        f.clickTab(1);
        const std::string tos = dir / "tos.img";
        QAction* marker = f.window.markers().marker(indexOf(f, "txtTos104"));
        f.model().txtTos104.setText(tos);
        QTRY_COMPARE(marker->toolTip(), QStringLiteral("File not found"));
        f.window.hide();
        QTRY_VERIFY(f.window.markers().watcher().watched().isEmpty());
        dir.write("tos.img", test::makeTos({}));
        QTest::qWait(2 * ui::PathWatcher::kQuiet);
        QCOMPARE(marker->toolTip(), QStringLiteral("File not found"));
        f.model().txtTos104.setText(tos); // Browse, a drop or a load with the same path
        QTRY_COMPARE(marker->toolTip(), QStringLiteral("TOS 1.04, UK, PAL, built 1989-04-06"));
        // Typed back as it was, after the file went.
        std::filesystem::remove(tos);
        auto* box = f.widget<QLineEdit>("txtTos104");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_G);
        QCOMPARE(box->text(), QString::fromStdString(tos));
        QTRY_COMPARE(marker->toolTip(), QStringLiteral("File not found"));
    }

    // While the window is shown, a marker follows the disk by itself.
    void aMarkerFollowsTheDisk() {
        test::WindowFixture f;
        test::TempFolder dir;
        f.clickTab(1);
        const std::string folder = dir / "games/hd";
        QAction* hd1 = f.window.markers().marker(indexOf(f, "txtHd1"));
        QAction* tos = f.window.markers().marker(indexOf(f, "txtTos104"));
        f.model().txtHd1.setText(folder);
        const std::string image = dir.write("tos.img", "not a TOS image at all");
        f.model().txtTos104.setText(image);
        QTRY_COMPARE(hd1->toolTip(), QStringLiteral("Folder not found"));
        QTRY_VERIFY(tos->isVisible() && tos->toolTip() != QStringLiteral("File not found"));
        const QString unknown = tos->toolTip();
        // The nearest folder that exists is watched, and the file itself.
        QTRY_VERIFY(f.window.markers().watcher().watched().contains(QString::fromStdString(dir.path().string())));
        QVERIFY(f.window.markers().watcher().watched().contains(QString::fromStdString(image)));

        std::filesystem::create_directories(folder); // two levels at once
        QTRY_VERIFY_WITH_TIMEOUT(!hd1->isVisible(), 2000);
        std::filesystem::remove(folder);
        QTRY_COMPARE_WITH_TIMEOUT(hd1->toolTip(), QStringLiteral("Folder not found"), 2000);
        // The file written over in place.
        dir.write("tos.img", test::makeTos({}));
        QTRY_COMPARE_WITH_TIMEOUT(tos->toolTip(), QStringLiteral("TOS 1.04, UK, PAL, built 1989-04-06"), 2000);
        QVERIFY(unknown != tos->toolTip());
        std::filesystem::remove(image);
        QTRY_COMPARE_WITH_TIMEOUT(tos->toolTip(), QStringLiteral("File not found"), 2000);

        // Hidden, the window watches nothing; shown again, it looks once more.
        f.window.hide();
        QVERIFY(f.window.markers().watcher().watched().isEmpty());
        std::filesystem::create_directories(folder);
        f.window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!hd1->isVisible(), 2000);
        QVERIFY(!f.window.markers().watcher().watched().isEmpty());
        // An emptied box is not watched any more.
        f.model().txtHd1.setText("");
        f.model().txtTos104.setText("");
        QTRY_VERIFY(f.window.markers().watcher().watched().isEmpty());
    }

    void aBoxBuiltAfterItsCheckShowsTheMarkerAtOnce() {
        test::FakeWorld world;
        app::frmMain form(world.services());
        form.Form_Load();
        ui::MainWindow window(form);
        form.settings().txtPaCifiST.setText("/no/such/emulator/folder");
        QTRY_COMPARE(form.locationChecks().marker(11).text, std::string("Folder not found"));
        QVERIFY(!window.item("txtPaCifiST")); // its page is not built yet
        form.settings().SSTab1.setTab(1);
        QAction* marker = window.markers().marker(11);
        QVERIFY(marker);
        QVERIFY(marker->isVisible());
        QCOMPARE(marker->toolTip(), QStringLiteral("Folder not found"));
    }
};

QTEST_MAIN(PathMarkersTest)
#include "PathMarkersTest.moc"
