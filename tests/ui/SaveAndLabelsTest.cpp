// The save dialog's extension, and the names by which messages call the
// settings of a configuration file, against what the window shows.
#include "DialogWatch.h"
#include "WindowFixture.h"
#include "config/ConfigRecord.h"
#include "ui/main/Layout.h"
#include "ui/dialogs/QtFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace fw;

namespace {

QString trimmedLabel(std::string_view text) {
    QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (label.endsWith(u':')) label.chop(1);
    return label.trimmed();
}

} // namespace

class SaveAndLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::endPendingWatches(); }
    void initTestCase() { test::useProgramStyle(); }

    // A name typed without an extension is saved with the filter's, so the
    // load dialog's "*.fwc" lists it; a name with one keeps it.
    void saveAddsTheExtensionToANameWithoutOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "noext"
                                      << "noext.fwc";
        QTest::newRow("its extension") << "game.fwc"
                                       << "game.fwc";
        QTest::newRow("another extension") << "game.cfg"
                                           << "game.cfg";
    }
    void saveAddsTheExtensionToANameWithoutOne() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QWidget owner;
        ui::QtFileDialog cd2(&owner, QStringLiteral("CD2"));
        cd2.setFilter("Fenwarde Config Files (*.fwc)|*.fwc");
        cd2.setInitDir(dir.path().toStdString());
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            auto* name = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(typed); // as the user types it
            static_cast<QDialog&>(shown).accept();
        });
        QVERIFY(cd2.showSave());
        QCOMPARE(QString::fromStdString(cd2.fileName()), QDir(dir.path()).filePath(saved));
    }

    void openingAddsNoExtension() {
        QCOMPARE(ui::QtFileDialog::defaultSuffix("Fenwarde Config Files (*.fwc)|*.fwc"),
                 QStringLiteral("fwc"));
        QCOMPARE(ui::QtFileDialog::defaultSuffix("Tos-roms (*.img;*.rom)|*.img;*.rom"), QString());
        QCOMPARE(ui::QtFileDialog::defaultSuffix("All (*.*)|*.*"), QString());
    }

    // Each field's label is a text on its tab, and the field's control is on
    // that tab too.
    void fieldLabelsAreWhatTheTabShows() {
        for (const auto& field : config::kConfigFields) {
            const QString what = QString::fromLatin1(field.name.data(), field.name.size());
            int tab = -1;
            for (int i = 0; i < ui::kTabCount; ++i)
                if (ui::tabCaption(i) == field.tab) tab = i;
            QVERIFY2(tab >= 0, qPrintable(what + ": no tab named so"));
            bool labelShown = false, controlThere = false;
            for (const auto& item : ui::pageLayout(tab)) {
                labelShown = labelShown || trimmedLabel(item.text) == trimmedLabel(field.label);
                controlThere = controlThere || item.name == field.name;
            }
            QVERIFY2(labelShown, qPrintable(what + ": its label is not on its tab"));
            QVERIFY2(controlThere, qPrintable(what + ": its control is not on its tab"));
        }
    }
};

QTEST_MAIN(SaveAndLabelsTest)
#include "SaveAndLabelsTest.moc"
