// The real Qt message box, file dialog and window state, answered by a user
// stand-in that acts on the dialog once it is shown.
#include "DialogWatch.h"
#include "WindowFixture.h"
#include "ui/dialogs/QtFileDialog.h"
#include "ui/dialogs/QtMessageBox.h"
#include "ui/main/QtWindowState.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

using namespace fw;

namespace {

// Runs the message box, file dialog and window state against real Qt widgets. A dialog call
// returns only after the dialog has closed, so a test first hands whenShown a callback and then
// makes the call; the callback checks the open dialog, and the test checks the result afterwards.
// One file dialog object is opened several times in a row, because the file name it keeps between
// openings is part of what is tested. The window state tests need no callback and read the main
// window directly.
void touch(const QString& path) {
    QFile file(path);
    // A failed check here leaves only this helper: the calling test is marked as failed but goes
    // on, so its later checks may fail as well.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, a failed one too, so that a watch whose dialog
    // did not appear cannot answer a dialog of the next test.
    void cleanup() { test::endPendingWatches(); }
    void initTestCase() { test::useProgramStyle(); }

    void filtersInQtNotation_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("disk") << "St-Disks (*.st)|*.st"
                              << "St-Disks (*.st)"
                              << "St-Disks (*.st)";
        // Shown as written; Qt reads the patterns from the list after it.
        QTest::newRow("two patterns") << "Tos-roms (*.img;*.rom)|*.img;*.rom"
                                      << "Tos-roms (*.img;*.rom) (*.img *.rom)"
                                      << "Tos-roms (*.img;*.rom)";
        // Here the description names no pattern, so the one after the bar is added in brackets, in
        // the text shown as well.
        QTest::newRow("no patterns in the description") << "Configurations|*.fwc"
                                                        << "Configurations (*.fwc)"
                                                        << "Configurations (*.fwc)";
        QTest::newRow("already Qt's") << "Configurations (*.fwc)"
                                      << "Configurations (*.fwc)"
                                      << "Configurations (*.fwc)";
    }
    void filtersInQtNotation() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QFETCH(QString, shown);
        QCOMPARE(ui::QtFileDialog::qtFilter(filter.toStdString()), qt);
        QCOMPARE(ui::QtFileDialog::shownFilter(filter.toStdString()), shown);
    }

    void messageBoxIsTitledFenwardeWithOkOnly() {
        QWidget owner;
        ui::QtMessageBox box(&owner);
        bool seen = false;
        test::whenShown<QMessageBox>([&](QMessageBox& shown) {
            seen = true;
            QCOMPARE(shown.windowTitle(), QStringLiteral("Fenwarde"));
            QCOMPARE(shown.text(), QStringLiteral("Please set the loactions first !"));
            QCOMPARE(shown.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(shown.icon(), QMessageBox::NoIcon);
            shown.button(QMessageBox::Ok)->click();
        });
        box.show("Please set the loactions first !");
        // Checks made inside the callback count for nothing if it never ran, so its run is checked
        // too.
        QVERIFY(seen);
    }

    void fileDialogKeepsTheChosenFileAndCancelChangesNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString disk = dir.filePath(QStringLiteral("game.st"));
        touch(disk);
        QWidget owner;
        ui::QtFileDialog cd(&owner, QStringLiteral("CD"));
        cd.setDialogTitle("Fenwarde Diskette A Location");
        cd.setFilter("St-Disks (*.st)|*.st");
        cd.setInitDir(dir.path().toStdString());

        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            QCOMPARE(shown.windowTitle(), QStringLiteral("Fenwarde Diskette A Location"));
            QCOMPARE(shown.nameFilters(), QStringList({"St-Disks (*.st)"}));
            // Compared in canonical form because the temporary folder may be reached through a
            // symbolic link.
            QCOMPARE(QDir(shown.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            QCOMPARE(shown.acceptMode(), QFileDialog::AcceptOpen);
            shown.selectFile(disk);
            // QFileDialog makes accept protected; through the public virtual function of QDialog
            // the dialog's own version still runs.
            static_cast<QDialog&>(shown).accept(); // as the Open or Save button does
        });
        QVERIFY(cd.showOpen());
        QCOMPARE(QString::fromStdString(cd.fileName()), disk);
        QCOMPARE(cd.fileTitle(), std::string("game.st"));

        // The next opening shows the file chosen last; Cancel keeps it.
        cd.setInitDir("");
        cd.setDialogTitle("Fenwarde Tos v1.00 Location");
        cd.setFilter("Tos-roms (*.img;*.rom)|*.img;*.rom");
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            QCOMPARE(QDir(shown.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            // Calling first on an empty list is not allowed, so the list is checked before.
            QVERIFY(!shown.selectedFiles().isEmpty());
            QCOMPARE(QFileInfo(shown.selectedFiles().first()).fileName(), QStringLiteral("game.st"));
            shown.reject();
        });
        QVERIFY(!cd.showOpen());
        QCOMPARE(QString::fromStdString(cd.fileName()), disk);

        // Saving may name a file that does not exist yet. (Offered as the remembered
        // name, so that the dialog cannot pick up game.st and ask to replace it.)
        const QString config = dir.filePath(QStringLiteral("mine.fwc"));
        cd.setFileName(config.toStdString());
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            QCOMPARE(shown.acceptMode(), QFileDialog::AcceptSave);
            shown.selectFile(config);
            static_cast<QDialog&>(shown).accept(); // as the Open or Save button does
        });
        QVERIFY(cd.showSave());
        QCOMPARE(cd.fileTitle(), std::string("mine.fwc"));
    }

    void fileTypeIsShownAsWrittenAndListsEveryPattern() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"tos.img", "tos.rom", "game.st", "notes.txt"})
            touch(dir.filePath(QString::fromLatin1(name)));
        QWidget owner;
        ui::QtFileDialog cd(&owner, QStringLiteral("CD"));
        cd.setFilter("Tos-roms (*.img;*.rom)|*.img;*.rom");
        cd.setInitDir(dir.path().toStdString());
        QString type;
        QStringList listed;
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            // The object names are those Qt gives the parts of its own file dialog; a native
            // dialog of the platform has no such widgets, and the checks for null would then fail.
            auto* types = shown.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->count(), 1);
            type = types->itemText(0);
            auto* view = shown.findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(view);
            // Qt reads the folder in the background, so the rows may appear a little after the
            // dialog; the comparison is retried until they do or the time runs out.
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            for (int row = 0; row < 2; ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        });
        // No file is accepted in the callback, so the call reports false; what matters was copied
        // to type and listed while the dialog was open.
        QVERIFY(!cd.showOpen());
        QCOMPARE(type, QStringLiteral("Tos-roms (*.img;*.rom)"));
        listed.sort();
        QCOMPARE(listed, QStringList({"tos.img", "tos.rom"}));
    }

    void windowStateCentresAndMinimizes() {
        test::WindowFixture f;
        ui::QtWindowState state(f.window);
        state.centreOnScreen();
        const QRect screen = f.window.screen()->geometry();
        // The frame counts the title bar and borders, which the plain geometry leaves out.
        const QRect frame = f.window.frameGeometry();
        // Half of the space left over goes to each side, measured from the screen's own corner,
        // which need not be at 0. On a screen 800 wide a frame of 501 leaves 299, and integer
        // division puts it at 149.
        QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
        QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 2);
        state.minimize();
        QVERIFY(f.window.isMinimized());
        state.restore();
        QVERIFY(!f.window.isMinimized());
        QVERIFY(f.window.isVisible());
        // Quitting takes every window off the screen at once and leaves the event loop.
        QWidget other;
        other.show();
        state.quit();
        QVERIFY(!f.window.isVisible());
        QVERIFY(!other.isVisible());
    }

    // A run's ending shows in the title until the next start clears it;
    // hiding puts every window away and the program goes on.
    void windowStateShowsHowTheLastRunEndedAndHides() {
        test::WindowFixture f;
        ui::QtWindowState state(f.window);
        const QString title = f.window.windowTitle();
        QCOMPARE(title, QStringLiteral("Fenwarde v0.2.4"));
        state.showStatus("PaCifiST ended with error code 3");
        QCOMPARE(f.window.windowTitle(),
                 QStringLiteral("Fenwarde v0.2.4 - PaCifiST ended with error code 3"));
        state.showStatus("DOSBox was killed before PaCifiST ended");
        QCOMPARE(f.window.windowTitle(),
                 QStringLiteral("Fenwarde v0.2.4 - DOSBox was killed before PaCifiST ended"));
        // An empty status also takes away the dash, giving back the bare title.
        state.showStatus({});
        QCOMPARE(f.window.windowTitle(), title);
        QWidget other;
        other.show();
        state.hide();
        QVERIFY(!f.window.isVisible());
        QVERIFY(!other.isVisible());
    }
};

// The macro builds the application object the widgets need; the moc output is included below
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(ServicesTest)
#include "ServicesTest.moc"
