// The two file dialog objects offer the file chosen last with its full path,
// in its own directory, so that OK (Enter) takes that very file again: the
// real Qt dialogs, answered with the keyboard.
#include "DialogWatch.h"
#include "ui/dialogs/QtFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace fw;

namespace {

QLineEdit* nameField(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// What the dialog offers at its opening, then Enter in its name field.
struct Offer {
    QString field;
    QString directory;
};

void enterWhatIsOffered(Offer& offer) {
    test::whenShown<QFileDialog>([&offer](QFileDialog& shown) {
        QLineEdit* field = nameField(shown);
        QVERIFY(field);
        offer = {field->text(), QDir(shown.directory()).canonicalPath()};
        // Replacing an existing file is confirmed with Yes.
        test::whenShown<QMessageBox>([](QMessageBox& ask) {
            if (QAbstractButton* yes = ask.button(QMessageBox::Yes)) yes->click();
        });
        QTest::keyClick(field, Qt::Key_Return);
    });
}

} // namespace

class RememberedFileTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::endPendingWatches(); }
    void loadAndSaveOfferTheConfigurationFileWhereItIs() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("conf")));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("fen")));
        const QString conf = QDir(root.filePath(QStringLiteral("conf"))).canonicalPath();
        const QString fen = QDir(root.filePath(QStringLiteral("fen"))).canonicalPath();
        const QString mine = conf + QStringLiteral("/mine.fwc");
        QWidget owner;
        ui::QtFileDialog cd2(&owner, QStringLiteral("CD2"));
        cd2.setFilter("Fenwarde Config Files (*.fwc)|*.fwc");

        // Save with the launcher folder as initial directory, into another folder.
        cd2.setDialogTitle("Fenwarde Configuration Save");
        cd2.setInitDir(fen.toStdString());
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            QCOMPARE(QDir(shown.directory()).canonicalPath(), fen);
            nameField(shown)->setText(mine);
            QTest::keyClick(nameField(shown), Qt::Key_Return);
        });
        QVERIFY(cd2.showSave());
        QCOMPARE(QString::fromStdString(cd2.fileName()), mine);
        touch(mine); // as the save command writes it

        // Load, then Enter: the saved file, not a bare name in the launcher folder.
        cd2.setDialogTitle("Fenwarde Configuration Load");
        Offer offer;
        enterWhatIsOffered(offer);
        QVERIFY(cd2.showOpen());
        QCOMPARE(offer.field, mine);
        QCOMPARE(offer.directory, conf);
        QCOMPARE(QString::fromStdString(cd2.fileName()), mine);

        // Save again, then Enter (and Yes to replace): the same file, not fen/mine.fwc.
        cd2.setDialogTitle("Fenwarde Configuration Save");
        cd2.setInitDir(fen.toStdString());
        enterWhatIsOffered(offer);
        QVERIFY(cd2.showSave());
        QCOMPARE(offer.field, mine);
        QCOMPARE(offer.directory, conf);
        QCOMPARE(QString::fromStdString(cd2.fileName()), mine);
        QVERIFY(!QFile::exists(fen + QStringLiteral("/mine.fwc")));
    }

    void browseOffersTheFileChosenLastThroughAnyButton() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString dir = QDir(root.path()).canonicalPath();
        const QString disk = dir + QStringLiteral("/game.st");
        touch(disk);
        QWidget owner;
        ui::QtFileDialog cd(&owner, QStringLiteral("CD"));

        // Nothing is offered at first.
        cd.setDialogTitle("Fenwarde Diskette A Location");
        cd.setFilter("St-Disks (*.st)|*.st");
        Offer offer;
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            offer.field = nameField(shown)->text();
            shown.selectFile(disk);
            static_cast<QDialog&>(shown).accept();
        });
        QVERIFY(cd.showOpen());
        QVERIFY(offer.field.isEmpty());

        // A TOS slot's Browse then offers the disk image's full path; Enter takes it.
        cd.setDialogTitle("Fenwarde Tos v1.00 Location");
        cd.setFilter("Tos-roms (*.img;*.rom)|*.img;*.rom");
        enterWhatIsOffered(offer);
        QVERIFY(cd.showOpen());
        QCOMPARE(offer.field, disk);
        QCOMPARE(offer.directory, dir);
        QCOMPARE(QString::fromStdString(cd.fileName()), disk);
    }
};

QTEST_MAIN(RememberedFileTest)
#include "RememberedFileTest.moc"
