/*
 * Plays a user's clicks and typing on the real main window and checks what the Browse buttons
 * leave in the text boxes and in the form's model. Each test gets its own window fixture, joined
 * to a real directory listing and to the picker windows made from that form. The process's current
 * directory is moved into a temporary tree first, because the pickers start from it, and is put
 * back afterwards.
 */
#include "WindowFixture.h"

#include "platform/FileSystemListing.h"
#include "ui/dialogs/DirPickerWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The Browse buttons as the user meets them: on the main window, with a
// picker open beside it.
class PickerMainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir tree;
    QString previousDirectory;
    fw::platform::FileSystemListing listing;
    std::unique_ptr<fw::test::WindowFixture> f;
    std::unique_ptr<fw::ui::DirPickerWindows> pickers;

    // A missing widget ends the run here, since QVERIFY can't be used in a function that returns a
    // value.
    template <typename T> T* widget(const char* name) {
        T* found = f->widget<T>(name);
        if (!found) qFatal("no widget %s", name);
        return found;
    }

private slots:
    void initTestCase() { fw::test::useProgramStyle(); }

    void init() {
        QVERIFY(tree.isValid());
        QVERIFY(QDir(tree.path()).mkpath("games/st"));
        previousDirectory = QDir::currentPath();
        QDir::setCurrent(tree.path());
        f = std::make_unique<fw::test::WindowFixture>();
        pickers = std::make_unique<fw::ui::DirPickerWindows>(f->form.pickers());
        // The picker windows are made from the form's own pickers, so the form has to exist before
        // its services can name them.
        auto services = f->world.services();
        services.directories = &listing;
        services.pickerWindows = pickers.get();
        f->form.setServices(services);
        f->clickTab(1);
    }
    void cleanup() {
        // Released before the fixture, whose form owns the pickers these windows were made from.
        pickers.reset();
        f.reset();
        QDir::setCurrent(previousDirectory);
    }

    void theMainWindowTakesInputWhileAPickerIsShown() {
        QTest::mouseClick(widget<QPushButton>("cmdHD1"), Qt::LeftButton);
        auto* picker = pickers->window("frmDirHd1");
        QVERIFY(picker && picker->isVisible());
        // No modal widget means the main window still gets input.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        auto* box = widget<QLineEdit>("txtHd1");
        f->window.activateWindow();
        box->setFocus();
        QTest::keyClicks(box, "/typed");
        QCOMPARE(f->model().txtHd1.text(), std::string("/typed"));
        QTest::mouseClick(widget<QPushButton>("Command15"), Qt::LeftButton);
        QVERIFY(pickers->window("frmDirFenwarde")->isVisible());
        QVERIFY(picker->isVisible());
        f->clickTab(2);
        QCOMPARE(f->model().SSTab1.tab(), 2);
        QVERIFY(picker->isVisible());

        // OK writes over whatever the box holds by then, and the box shows it.
        auto* list = picker->dirList();
        // The tree holds only "games", so the last row is that child; Return opens it and the
        // picker's path becomes tree/games.
        list->setCurrentRow(list->count() - 1);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        const QString games = QDir(tree.path()).filePath("games");
        QCOMPARE(box->text(), games);
        QCOMPARE(QString::fromStdString(f->model().txtHd1.text()), games);
        QVERIFY(!picker->isVisible());
    }

    void fileBrowseButtonsFillTheirBoxesAndADisabledOneOpensNothing() {
        f->world.CD.answer("/roms/tos206.img");
        QTest::mouseClick(widget<QPushButton>("Command11"), Qt::LeftButton);
        QCOMPARE(widget<QLineEdit>("txtTos206")->text(), QString("/roms/tos206.img"));
        QVERIFY(f->model().optDTos206.value());

        QTest::mouseClick(widget<QCheckBox>("chkSTdisk"), Qt::LeftButton);
        QVERIFY(!widget<QPushButton>("cmdDisketteA")->isEnabled());
        f->world.CD.answer("/disks/a.st");
        QTest::mouseClick(widget<QPushButton>("cmdDisketteA"), Qt::LeftButton);
        // Still the one opening from Command11: the second answer was ready, but the disabled
        // button never asked for it.
        QCOMPARE(f->world.CD.openings.size(), std::size_t(1));
        QCOMPARE(widget<QLineEdit>("txtDisketteA")->text(), QString());
    }
};

QTEST_MAIN(PickerMainWindowTest)
#include "PickerMainWindowTest.moc"
