/*
 * Checks the directory picker windows one by one against a started form, without showing the main
 * window. A test clicks a Browse button in the form's model, takes the window that this opened,
 * works its widgets with keys and mouse, and then compares the picker's path and the form's text.
 * The pickers read a real temporary tree with "work" as the current directory, so the rows they
 * list are known. Layout is checked from a table with one row for each picker, and the other tests
 * cover opening, cancelling, reopening and changing drive.
 */
#include "Fakes.h"
#include "StartedForm.h"

#include "platform/qt/QtDirectoryListing.h"
#include "ui/dialogs/DirPickerWindows.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using fw::ui::DirPickerWindow;
using fw::ui::twipsRect;

namespace {

// What differs from picker to picker; the height, colours and button places are the same for all
// and stand in the test itself.
struct WindowCase {
    const char* button;
    const char* picker;
    int widthTwips;
    QStringList controls;   // drive list, directory list, OK button ("" for none)
    // The first name is also the widget that must have the focus when the window opens.
    QStringList focusOrder; // object names
};

// Three of the windows call their OK button cmdOkHD1, which works because children are looked up
// inside one window at a time.
const WindowCase kWindows[] = {
    {"cmdHD1",
     "frmDirHd1",
     4095,
     {"driveHD1", "DirHD1", "cmdOkHD1"},
     {"DirHD1", "cmdOkHD1", "cmdCancel", "driveHD1"}},
    {"Command4",
     "frmDirHd2",
     4095,
     {"driveHD2", "DirHD2", "cmdOkHD2"},
     {"cmdCancel", "cmdOkHD2", "DirHD2", "driveHD2"}},
    {"Command5",
     "frmDirHd3",
     4110,
     {"driveHD3", "DirHD3", "cmdOkHd3"},
     {"cmdCancel", "cmdOkHd3", "DirHD3", "driveHD3"}},
    {"Command6",
     "frmDirHd4",
     4095,
     {"driveHD4", "DirHD4", "cmdOkHd4"},
     {"cmdCancel", "cmdOkHd4", "DirHD4", "driveHD4"}},
    {"Command14",
     "frmDirPaCifiST",
     4095,
     {"", "dirPaCifiST", "cmdOkHD1"},
     {"dirPaCifiST", "cmdOkHD1", "cmdCancel"}},
    {"Command15",
     "frmDirFenwarde",
     4095,
     {"", "dirFenwarde", "cmdOkHD1"},
     {"cmdCancel", "cmdOkHD1", "dirFenwarde"}},
};

// The focus chain of a window from `first`, over the widgets that take focus by Tab.
QStringList focusChain(QWidget* first) {
    // Qt's focus chain is a ring that also holds widgets Tab skips, such as the window itself, so
    // those are passed over. The walk ends on coming back to the first widget, or at ten names if
    // it never does.
    QStringList names;
    QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus) names << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first && names.size() < 10);
    return names;
}

// The real listing, with the drives a test gives it.
class TestListing : public fw::platform::qt::QtDirectoryListing {
public:
    // With no test drives set, the machine's real drives are listed, so only a test that cares
    // about drives needs to fill them.
    std::vector<fw::platform::Drive> drives() override {
        return testDrives.empty() ? QtDirectoryListing::drives() : testDrives;
    }
    std::vector<fw::platform::Drive> testDrives;
};

} // namespace

class PickerWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir tree;
    QString previousDirectory;
    // One world serves the whole class: init takes services from it but doesn't make a new one, so
    // what it records isn't reset there between tests.
    fw::test::FakeWorld world;
    TestListing listing;
    std::unique_ptr<fw::app::frmMain> form;
    std::unique_ptr<fw::ui::DirPickerWindows> windows;

    // Cleaned so that it can be compared as text with the path a picker reports.
    QString at(const QString& relative) const { return QDir::cleanPath(tree.path() + "/" + relative); }
    // Clicks the model's button, not a widget, and returns the window kept for that picker, shown
    // or not; callers check visibility themselves.
    DirPickerWindow* browse(const char* button, const char* picker) {
        form->settings().find<fw::forms::CommandButton>(button)->click();
        return windows->window(picker);
    }

private slots:
    void init() {
        QVERIFY(tree.isValid());
        // The listing outlives each test, so drives set by an earlier one would otherwise stay.
        listing.testDrives.clear();
        for (const char* dir : {"work/Docs", "work/games/st", "other/tools"})
            QVERIFY(QDir(tree.path()).mkpath(dir));
        previousDirectory = QDir::currentPath();
        QDir::setCurrent(at("work"));
        auto services = world.services();
        services.directories = &listing;
        form = fw::test::startedForm(services);
        // The form is started first because the windows are built from its pickers; only then can
        // the services be completed and handed over again.
        windows = std::make_unique<fw::ui::DirPickerWindows>(form->pickers());
        services.pickerWindows = windows.get();
        form->setServices(services);
    }
    void cleanup() {
        // The windows go before the form whose pickers they were built on.
        windows.reset();
        form.reset();
        QDir::setCurrent(previousDirectory);
    }

    void eachWindowHasItsControlsPlacesAndFocusOrder() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Nothing closes a picker between rounds, so the earlier ones stay open while the next is
        // checked.
        for (const auto& c : kWindows) {
            const QString what = c.picker;
            auto* w = browse(c.button, c.picker);
            QVERIFY2(w, c.picker);
            QCOMPARE(w->objectName(), what);
            QVERIFY(w->isVisible());
            QCOMPARE(w->size(), QSize(fw::ui::twipsToPixels(c.widthTwips), fw::ui::twipsToPixels(4200)));
            // Equal limits mean the window can't be resized.
            QCOMPARE(w->minimumSize(), w->maximumSize());
            QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(w->windowType(), Qt::Tool);
            QCOMPARE(w->parentWidget(), nullptr);
            QCOMPARE(w->windowModality(), Qt::NonModal);
            // Closing a picker must not count towards Qt quitting after the last window closes.
            QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
            // Centred in twips: (screen - picker) / 2.
            const auto centre = [](int screenPixels, int twips) {
                // Rounding comes last, at 15 twips to a pixel. On a screen 1920 wide, a 4095 twip
                // picker gives (28800 - 4095) / 2 / 15 = 823.5, which rounds to 824, while whole
                // pixels would give (1920 - 273) / 2 = 823.
                return int(std::lround((screenPixels * 15.0 - twips) / 2.0 / 15.0));
            };
            QCOMPARE(w->pos(), QPoint(screen.x() + centre(screen.width(), c.widthTwips),
                                      screen.y() + centre(screen.height(), 4200)));

            auto* shape = w->findChild<QWidget*>("Shape1");
            QVERIFY(shape);
            // The shape is 4095 wide in each window, even in frmDirHd3, which is 4110 wide.
            QCOMPARE(shape->geometry(), twipsRect(0, 0, 4095, 4200));
            const QImage picture = shape->grab().toImage();
            // The first point lies inside the fill, the second on the left border, which takes the
            // palette's text colour.
            QCOMPARE(picture.pixelColor(20, 20), QColor(255, 198, 0));
            QCOMPARE(picture.pixelColor(0, 20), shape->palette().color(QPalette::WindowText));

            const bool drives = !c.controls[0].isEmpty();
            auto* drive = w->findChild<QComboBox*>(c.controls[0]);
            QCOMPARE(drive != nullptr, drives);
            if (drive) {
                QCOMPARE(drive->geometry(), twipsRect(240, 120, 3615, 315));
                QCOMPARE(drive->count(), int(w->picker().drives().size()));
                QCOMPARE(drive->currentIndex(), w->picker().driveIndex());
            }
            auto* list = w->findChild<QListWidget*>(c.controls[1]);
            QVERIFY(list);
            // Without a drive list above it, the directory list starts at 240 instead of 480 and
            // is taller, ending at 3480 against 3495; both stop short of the buttons at 3720.
            QCOMPARE(list->geometry(),
                     drives ? twipsRect(240, 480, 3615, 3015) : twipsRect(240, 240, 3615, 3240));
            QCOMPARE(list->count(), int(w->picker().entries().size()));
            // A fresh picker stands on the current directory that init set.
            QCOMPARE(list->currentItem()->text(), QString("work"));
            auto* ok = w->findChild<QPushButton*>(c.controls[2]);
            auto* cancel = w->findChild<QPushButton*>("cmdCancel");
            QVERIFY(ok && cancel);
            QCOMPARE(ok->text(), QString("OK"));
            QCOMPARE(cancel->text(), QString("Cancel"));
            QCOMPARE(ok->geometry(), twipsRect(240, 3720, 1815, 255));
            QCOMPARE(cancel->geometry(), twipsRect(2040, 3720, 1815, 255));
            // With default and autoDefault off, Enter elsewhere in the window presses neither
            // button.
            QVERIFY(!ok->autoDefault() && !ok->isDefault() && !cancel->autoDefault() && !cancel->isDefault());
            QCOMPARE(ok->font(), QApplication::font());
            QCOMPARE(list->font(), QApplication::font());

            QCOMPARE(w->focusWidget()->objectName(), c.focusOrder.front());
            QCOMPARE(focusChain(w->focusWidget()), c.focusOrder);
        }
    }

    void enterAndDoubleClickOpenAndOkWritesTheOpenedDirectory() {
        auto* w = browse("cmdHD1", "frmDirHd1");
        auto* list = w->dirList();
        // Looks the row up afresh on each call, because opening a directory changes the rows;
        // gives -1 when the label is absent.
        const auto rowOf = [&](const QString& label) {
            const auto found = list->findItems(label, Qt::MatchExactly);
            return found.isEmpty() ? -1 : list->row(found.front());
        };
        list->setCurrentRow(rowOf("games"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(w->picker().path()), at("work/games"));
        QVERIFY(rowOf("st") >= 0);

        // Item rectangles are in viewport coordinates, so the clicks go to the viewport. The
        // single click opens nothing, so the same spot still holds "st" for the double click.
        const QRect st = list->visualItemRect(list->item(rowOf("st")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, st.center());
        QCOMPARE(QString::fromStdString(w->picker().path()), at("work/games")); // one click only highlights
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, st.center());
        QCOMPARE(QString::fromStdString(w->picker().path()), at("work/games/st"));

        // Highlighting an ancestor without opening it changes nothing.
        list->setCurrentRow(rowOf("work"));
        // The highlight has moved to "work", yet OK writes the directory last opened,
        // work/games/st.
        QCOMPARE(w->picker().listIndex(), rowOf("work"));
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(form->settings().txtHd1.text()), at("work/games/st"));
        QVERIFY(!w->isVisible());
    }

    // Neither button is a default button and Escape does nothing, but Enter
    // on the focused button presses it, as Space does.
    void enterPressesOnlyTheFocusedButtonAndEscapeNothing() {
        auto* w = browse("Command14", "frmDirPaCifiST");
        // Both keys go to the window itself, not to a button.
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY(w->isVisible());
        w->cancelButton()->setFocus();
        QTest::keyClick(w->cancelButton(), Qt::Key_Return);
        // Waits, as the button may finish its press after the key event has returned.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(form->settings().txtPaCifiST.text(), std::string());

        w = browse("Command14", "frmDirPaCifiST");
        w->okButton()->setFocus();
        // The keypad's Enter has a key code of its own, apart from Return, so both are tried.
        QTest::keyClick(w->okButton(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!form->settings().txtPaCifiST.text().empty());
    }

    void aHiddenPickerComesBackAsItWasLeft() {
        auto* w = browse("Command4", "frmDirHd2");
        w->move(w->pos() + QPoint(30, 40));
        // Read back rather than worked out, in case the window system puts the window somewhere
        // else.
        const QPoint place = w->pos();
        w->dirList()->setCurrentRow(w->dirList()->count() - 1);
        QTest::keyClick(w->dirList(), Qt::Key_Return); // into "games"
        w->dirList()->setFocus();
        QTest::keyClick(w->dirList(), Qt::Key_Tab); // to the drive list, last in this picker's order
        QCOMPARE(w->focusWidget(), w->driveList());
        // Called on the picker directly, since clicking the Cancel button would take the focus
        // from the drive list and spoil the check below.
        w->picker().cmdCancel_Click();
        QVERIFY(!w->isVisible());
        // Changed while the picker is hidden: reopening must neither overwrite this text nor move
        // the picker to it.
        form->settings().txtHd2.setText("/typed");

        QCOMPARE(browse("Command4", "frmDirHd2"), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), place);
        QCOMPARE(w->focusWidget(), w->driveList());
        QCOMPARE(w->dirList()->currentItem()->text(), QString("games"));
        QCOMPARE(form->settings().txtHd2.text(), std::string("/typed"));
    }

    void severalPickersAreShownAtOnceAndNoneBlocksOtherWindows() {
        QLineEdit other;
        other.setObjectName("txtOther");
        other.show();
        auto* one = browse("cmdHD1", "frmDirHd1");
        auto* two = browse("Command15", "frmDirFenwarde");
        QVERIFY(one->isVisible() && two->isVisible());
        QCOMPARE(browse("cmdHD1", "frmDirHd1"), one); // a visible picker is only raised
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        other.activateWindow();
        other.setFocus();
        QTest::keyClicks(&other, "C:\\ST");
        QCOMPARE(other.text(), QString("C:\\ST"));
        QVERIFY(one->isVisible() && two->isVisible());
    }

    void aDriveChosenInTheListMovesTheDirectoryListUnlessItCannotBeRead() {
        // Set before the picker opens. The first drive holds the current directory, so it starts
        // selected; the third is a directory that init never makes, so it can't be read.
        listing.testDrives = {{at("work").toStdString(), "work"},
                              {at("other").toStdString(), "other"},
                              {at("missing").toStdString(), "missing"}};
        auto* w = browse("Command6", "frmDirHd4");
        auto* drive = w->driveList();
        QCOMPARE(drive->count(), 3);
        QCOMPARE(drive->itemText(1), QString("other"));
        QCOMPARE(drive->currentIndex(), 0);

        drive->setCurrentIndex(1);
        // Setting the index from code doesn't emit activated, which Qt keeps for a user's choice,
        // so the test emits it.
        emit drive->activated(1);
        QCOMPARE(QString::fromStdString(w->picker().path()), at("other"));
        QCOMPARE(w->dirList()->item(w->dirList()->count() - 1)->text(), QString("tools"));

        const int rows = w->dirList()->count();
        drive->setCurrentIndex(2);
        emit drive->activated(2);
        // The failed choice is undone: the drive goes back from 2 to 1, the rows and path stay as
        // they were, and one message is shown.
        QCOMPARE(drive->currentIndex(), 1);
        QCOMPARE(w->dirList()->count(), rows);
        QCOMPARE(QString::fromStdString(w->picker().path()), at("other"));
        QCOMPARE(world.messageBox.shown.size(), std::size_t(1));
        QVERIFY(w->isVisible());
    }
};

// Makes the QApplication that widgets need; the moc file is included because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(PickerWindowsTest)
#include "PickerWindowsTest.moc"
