// Files dropped onto the real window, as Qt delivers a drop: to the box under
// the pointer, or to the window where the box there takes no drops.
#include "ConfigTestSupport.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "WindowFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

using namespace fw;

namespace {

// Drags `data` over `target` at `at` and drops it there; returns the drop's action.
Qt::DropAction dropOn(QWidget* target, QMimeData* data, QPoint at,
                      Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                      Qt::DropAction proposed = Qt::CopyAction) {
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    // The event is given the action the drag proposes, which can differ from the one Qt picks from
    // `actions` by itself. A test can so propose a move and see what the target makes of it.
    enter.setDropAction(proposed);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter event gets neither the move nor the drop.
    // IgnoreAction is also the answer for a drop that was not accepted.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(proposed);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The caller owns the result, which has no parent. The drag events only point to it, so it has to
// outlive dropOn; the tests hold it in a unique_ptr until they end.
QMimeData* files(const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const auto& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data->setUrls(urls);
    return data;
}

// Where a widget's centre lies in the window.
QPoint centreInWindow(QWidget* w, QWidget* window) { return w->mapTo(window, w->rect().center()); }

} // namespace

class DropTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    // The files come in the order 1.00, 2.06, 1.04, and their names say nothing of the version.
    // The version given to makeTos decides the slot: 0x0206 in b.img leads to txtTos206.
    void tosImagesDroppedOnTheWindowFillTheirSlots() {
        test::WindowFixture f;
        test::TempFolder dir;
        const std::string a = dir.write("a.img", test::makeTos({.version = 0x0100}));
        const std::string b = dir.write("b.img", test::makeTos({.version = 0x0206}));
        const std::string c = dir.write("c.img", test::makeTos({.version = 0x0104}));
        std::unique_ptr<QMimeData> data(files({a, b, c}));
        // On the first tab, over the preview.
        QCOMPARE(dropOn(&f.window, data.get(), centreInWindow(f.widget("lstINI"), &f.window)),
                 Qt::CopyAction);
        // Polled, since the test does not count on the files being taken in when dropOn returns.
        // Once this slot is filled, the others are compared directly.
        QTRY_COMPARE(f.model().txtTos104.text(), c);
        QCOMPARE(f.model().txtTos100.text(), a);
        QCOMPARE(f.model().txtTos206.text(), b);
        // The selected default is the 1.04 slot, although a.img, for 1.00, was first in the list.
        QVERIFY(f.model().optDTos104.value());
        QVERIFY(f.world.messageBox.shown.empty());
        // Up to here only the model was checked; the box on the Locations page has to show the
        // same path.
        f.clickTab(1);
        QCOMPARE(f.widget<QLineEdit>("txtTos206")->text(), QString::fromStdString(b));
    }

    void aFileDroppedOnABoxGoesIntoItAndIsAlwaysCopied() {
        test::WindowFixture f;
        test::TempFolder dir;
        // An image of version 2.06 dropped on the box for 1.00: the box under the pointer wins
        // over the version, so txtTos100 gets it and txtTos206 stays empty.
        const std::string tos = dir.write("tos.img", test::makeTos({.version = 0x0206}));
        f.clickTab(1);
        auto* box = f.widget<QLineEdit>("txtTos100");
        std::unique_ptr<QMimeData> data(files({tos}));
        // A file manager's move becomes a copy: the file stays where it is.
        QCOMPARE(
            dropOn(box, data.get(), box->rect().center(), Qt::CopyAction | Qt::MoveAction, Qt::MoveAction),
            Qt::CopyAction);
        QTRY_COMPARE(f.model().txtTos100.text(), tos);
        QCOMPARE(box->text(), QString::fromStdString(tos)); // not the file's address as text
        QVERIFY(f.model().txtTos206.text().empty());
        QVERIFY(f.model().optDTos100.value());
    }

    void aGreyedBoxRefusesWithAMessageAndNothingChanges() {
        test::WindowFixture f;
        test::TempFolder dir;
        const std::string disk = dir.write("game.st", std::string(100, 'x'));
        f.clickTab(1);
        // Ticking this box greys Diskette A. The point 5, 8 is near the left edge at half the
        // height, where a check box has its indicator.
        QTest::mouseClick(f.widget("chkSTdisk"), Qt::LeftButton, {}, QPoint(5, 8));
        auto* box = f.widget<QLineEdit>("txtDisketteA");
        QVERIFY(!box->isEnabled());
        std::unique_ptr<QMimeData> data(files({disk}));
        // A greyed box takes no drop itself, so the window gets it at the box's place.
        QCOMPARE(dropOn(&f.window, data.get(), centreInWindow(box, &f.window)), Qt::CopyAction);
        // One message, and the path goes into neither box: the refusal for A does not divert the
        // file to Diskette B.
        QTRY_COMPARE(f.world.messageBox.shown.size(), std::size_t(1));
        QVERIFY(f.world.messageBox.shown[0].find("the Diskette A box is greyed") != std::string::npos);
        QVERIFY(f.model().txtDisketteA.text().empty());
        QVERIFY(f.model().txtDisketteB.text().empty());
    }

    void aFolderOnAHardDiskBoxAndAConfigurationAnywhere() {
        test::WindowFixture f;
        test::TempFolder dir;
        const std::string folder = dir.folder("c_drive");
        f.clickTab(1);
        auto* hd3 = f.widget<QLineEdit>("txtHd3");
        std::unique_ptr<QMimeData> data(files({folder}));
        dropOn(hd3, data.get(), hd3->rect().center());
        QTRY_COMPARE(f.model().txtHd3.text(), folder);

        const std::string fwc = dir.write("set.fwc", std::string("x"));
        // The file on disk holds just "x". The record that gets loaded is put into the fake
        // world's files under the same path.
        f.world.files.files[fwc] = test::recordWith({{"txtHd1", "\"/loaded\""}});
        std::unique_ptr<QMimeData> config(files({fwc}));
        // The configuration lands on the same hard disk box as the folder before, yet it is loaded
        // and not entered as a path. The load replaces the settings, so txtHd3 goes from the
        // folder back to empty.
        dropOn(hd3, config.get(), hd3->rect().center());
        QTRY_COMPARE(f.model().txtLoad.text(), std::string("set.fwc"));
        QCOMPARE(f.model().txtHd1.text(), std::string("/loaded"));
        QCOMPARE(f.model().txtHd3.text(), std::string(""));
        QVERIFY(f.world.messageBox.shown.empty());
    }

    void whatFitsNowhereIsOneMessage() {
        test::WindowFixture f;
        test::TempFolder dir;
        const std::string notes = dir.write("notes.txt", std::string("hi"));
        const std::string tos = dir.write("tos.img", test::makeTos({}));
        // A TOS image and a text file in one drop. The single message names notes.txt, and
        // txtTos104 stays empty.
        std::unique_ptr<QMimeData> data(files({tos, notes}));
        dropOn(&f.window, data.get(), QPoint(300, 300));
        QTRY_COMPARE(f.world.messageBox.shown.size(), std::size_t(1));
        QVERIFY(f.world.messageBox.shown[0].find("\"notes.txt\"") != std::string::npos);
        QVERIFY(f.model().txtTos104.text().empty());
    }

    void textDraggedIntoABoxIsStillText() {
        test::WindowFixture f;
        f.clickTab(1);
        auto* box = f.widget<QLineEdit>("txtHd4");
        QMimeData data;
        data.setText(QStringLiteral("/typed/by/drag"));
        dropOn(box, &data, box->rect().center());
        // Compared without polling, unlike the file drops: the text is in the model when the drop
        // event returns.
        QCOMPARE(f.model().txtHd4.text(), std::string("/typed/by/drag"));
        QVERIFY(f.world.messageBox.shown.empty());
    }
};

QTEST_MAIN(DropTest)
#include "DropTest.moc"
