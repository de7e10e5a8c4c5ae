// The run settings: their store in a settings file of its own, the "Run
// settings" dialog, and the ways the main window opens it.
#include "DialogWatch.h"
#include "WindowFixture.h"
#include "platform/qt/QtRunSettingsStore.h"
#include "ui/widgets/FocusRing.h"
#include "ui/dialogs/RunSettingsDialog.h"
#include "ui/widgets/SelectionCue.h"

#include <cmath>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace fw;
using platform::RunSettings;
using platform::RunWay;

// Makes RunSettings usable as a test data column: storeReadsUnknownValuesAsDefaults adds a column
// of this type and takes it back with QFETCH. The macro specialises a Qt template, so it has to
// stand at global scope, before the unnamed namespace opens.
Q_DECLARE_METATYPE(RunSettings)

namespace {

// Finds a child by object name and type. A wrong name or a type that does not match gives null,
// and the warning is printed first, so a test that uses the result at once still tells which
// widget it was after.
template <typename W> W* field(QWidget& dialog, const char* name) {
    W* found = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!found) qWarning("no field %s", name);
    return found;
}

// Types a full path into a file dialog's name field and presses Enter there,
// as a user does; the dialog's own checks run.
void chooseIn(QFileDialog& dialog, const QString& path) {
    // This is the object name of the name field in Qt's own file dialog. A QVERIFY that fails here
    // leaves only this helper, not the test that called it. Both callers write the chosen file
    // beforehand, since a dialog for opening accepts only a file that exists.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The folder must exist already, as QFile does not make it. The
// bytes are flushed when the QFile goes out of scope, so a store may read the path as soon as this
// returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The paths hold what a settings file can garble: a space, a comma, double quotes, a percent sign.
// An unquoted comma, for one, would come back from QSettings as a list of two strings. The way and
// the full screen flag differ from their defaults, so a field that was not stored shows up in a
// comparison.
RunSettings sample() {
    RunSettings s;
    s.way = RunWay::DosBox;
    s.dosboxProgram = "/opt/dos box/bin/dosbox-x";
    s.dosboxConfig = "/home/me/Spiele, alt/mein \"dosbox\" %HOME%.conf";
    s.fullscreen = true;
    return s;
}

// The main window with a run settings store in a temporary folder.
struct RunWindow {
    RunWindow() : store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString()) {
        // The window gets a pointer to the store of this struct, not one of its own. Without this
        // step the window has no run settings to show, which is the case withoutAStoreNothingOpens
        // tests with a bare WindowFixture.
        fixture.form.services().runSettings = &store;
    }
    // The order of the members matters. The store's path is made from the folder, so the folder
    // comes first; the fixture holds a pointer to the store, so it comes last and is destroyed
    // first.
    QTemporaryDir dir;
    platform::QtRunSettingsStore store;
    test::WindowFixture fixture;
};

} // namespace

// The tests that save do so through a store in a temporary folder of their own, so they do not
// depend on each other's order and leave the user's settings alone.
class RunSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }
    // Runs after each test and each data row. A watch can be left over when its dialog never
    // appears, as is expected in withoutAStoreNothingOpens; it must not answer a dialog of the
    // next test.
    void cleanup() { test::endPendingWatches(); }

    // The selection cues' contrast is the relative-luminance ratio of the web's
    // accessibility guidelines: 21 for black on white, 1 for a colour on itself.
    void contrastRatioOfTheCues() {
        // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: white on black is
        // 1.05 / 0.05 = 21. Grey 0x77 has a luminance of about 0.1845, so white on it gives 1.05 /
        // 0.2345, about 4.478. The yellow and blue pair stands in both orders because the order
        // must not change the result.
        const struct {
            QColor a, b;
            double ratio;
        } cases[] = {
            {Qt::black, Qt::white, 21.0},
            {QColor(0x77, 0x77, 0x77), Qt::white, 4.478089},
            {QColor(255, 198, 0), QColor(0, 0, 128), 10.162085},
            {QColor(0, 0, 128), QColor(255, 198, 0), 10.162085},
            {QColor(5, 5, 5), QColor(5, 5, 5), 1.0},
        };
        // The expected ratios have six decimals, so the tolerance is 1e-5 rather than an exact
        // match.
        for (const auto& c : cases)
            QVERIFY2(std::abs(ui::contrastRatio(c.a, c.b) - c.ratio) < 1e-5, qPrintable(c.a.name()));
        // A colour on itself has the ratio 1 and could not be seen, so black takes its place.
        // Yellow against dark blue has the ratio 10.16 from the table above and is kept.
        QCOMPARE(ui::cueColour(QColor(255, 198, 0), QColor(255, 198, 0)), QColor(Qt::black));
        QCOMPARE(ui::cueColour(QColor(255, 198, 0), QColor(0, 0, 128)), QColor(255, 198, 0));
    }

    void storeKeepsEveryFieldUnderItsKey() {
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so the save has to make it.
        const QString path = dir.filePath(QStringLiteral("sub/Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        QCOMPARE(store.load(), RunSettings{}); // no file yet
        store.save(sample());
        QCOMPARE(QString::fromStdString(store.lastSaveError()), QString());
        // Read through a second store object, so that nothing the first one remembers can pass for
        // what was saved.
        QCOMPARE(platform::QtRunSettingsStore(path.toStdString()).load(), sample());

        // Reads the file past the store, to pin the key names and the words used for the values. A
        // store that changed both its reading and its writing would still pass the round trip
        // above, but could no longer read the files users already have.
        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value("run/way").toString(), QStringLiteral("dosbox"));
        QCOMPARE(raw.value("run/dosboxProgram").toString(), QStringLiteral("/opt/dos box/bin/dosbox-x"));
        QCOMPARE(raw.value("run/fullscreen").toString(), QStringLiteral("true"));
        // The sample has covered DosBox, so these are the other two ways. Direct has to come last:
        // the check after the loop reads the word that the last save left in the file.
        for (const RunWay way : {RunWay::Automatic, RunWay::Direct}) {
            RunSettings s = sample();
            s.way = way;
            store.save(s);
            QCOMPARE(store.load(), s);
        }
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("run/way").toString(), QStringLiteral("direct"));
    }

    void storeReadsUnknownValuesAsDefaults_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<RunSettings>("expected");
        // Each expected value starts from the defaults and changes a single field, so a row also
        // checks that the other fields stay at their defaults.
        RunSettings dosbox;
        dosbox.way = RunWay::DosBox;
        RunSettings full;
        full.fullscreen = true;
        RunSettings program;
        program.dosboxProgram = "/usr/games/dosbox";
        QTest::newRow("unknown way") << QByteArray("[run]\nway=sometimes\nfullscreen=maybe\n")
                                     << RunSettings{};
        // The word for the way is matched whatever its case.
        QTest::newRow("way in capitals") << QByteArray("[run]\nway=DOSBox\n") << dosbox;
        QTest::newRow("fullscreen as 1") << QByteArray("[run]\nfullscreen=1\n") << full;
        // QSettings reads the unquoted "a, b" as a list of two strings. That key falls back to its
        // default, while the valid program path beside it is still taken.
        QTest::newRow("a list is no path")
            << QByteArray("[run]\ndosboxConfig=a, b\ndosboxProgram=/usr/games/dosbox\n") << program;
        // The key has the right name but stands in another group, so it must not be read.
        QTest::newRow("other groups") << QByteArray("[window]\nway=direct\n") << RunSettings{};
        QTest::newRow("not a settings file") << QByteArray("\x01\x02\xff garbage") << RunSettings{};
    }
    void storeReadsUnknownValuesAsDefaults() {
        QFETCH(QByteArray, file);
        QFETCH(RunSettings, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fenwarde.conf"));
        writeFile(path, file);
        QCOMPARE(platform::QtRunSettingsStore(path.toStdString()).load(), expected);
    }

    void storeSaysWhyASaveFailed() {
        QTemporaryDir dir;
        // A folder that cannot be made: its parent is a file.
        writeFile(dir.filePath(QStringLiteral("plain")), "x");
        // "plain" is a regular file, so no folder of that name can be made and the save has to
        // fail. This also works for a user whose rights would get past a write-protected folder.
        const QString path = dir.filePath(QStringLiteral("plain/Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        store.save(sample());
        // A failed save is reported through this text. After a save that worked it is empty, as
        // storeKeepsEveryFieldUnderItsKey checks.
        const QString error = QString::fromStdString(store.lastSaveError());
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("cannot be written")), qPrintable(error));
    }

    void standardStoreIsTheUsersFenwardeSettings() {
        // Only the location is asked for; nothing is loaded or saved, so the settings of whoever
        // runs the test stay as they are. The front of the path depends on the user and the
        // platform, hence the check of its end alone.
        const QString where = QString::fromStdString(platform::QtRunSettingsStore().location());
        QVERIFY2(where.endsWith(QStringLiteral("Fenwarde/Fenwarde.conf")), qPrintable(where));
    }

    void dialogShowsTheStoreAndOkSavesIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        store.save(sample());

        ui::RunSettingsDialog dialog(store);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Run settings"));
        QCOMPARE(dialog.shown(), sample());
        auto* way = field<QComboBox>(dialog, "way");
        QVERIFY(way);
        QCOMPARE(way->currentText(), QStringLiteral("Always in DOSBox"));
        QStringList items;
        for (int i = 0; i < way->count(); ++i)
            items << way->itemText(i);
        QCOMPARE(items, QStringList({"Automatic", "Always in DOSBox", "Always directly"}));

        // Index 2 is "Always directly" in the list just checked. The tests choose ways by their
        // place in this list, so a new order of the entries has to be followed here and in
        // keyboardAlone.
        way->setCurrentIndex(2);
        field<QLineEdit>(dialog, "dosboxProgram")->setText(QString());
        // The "ü" checks that the path stays UTF-8 on its way from the field through std::string
        // into the file and back.
        field<QLineEdit>(dialog, "dosboxConfig")->setText(QStringLiteral("/etc/dosbox/ümlaut.conf"));
        field<QCheckBox>(dialog, "fullscreen")->setChecked(false);
        // The emptied program path and the cleared tick are the defaults, so only the way and the
        // config path need to be set.
        RunSettings changed;
        changed.way = RunWay::Direct;
        changed.dosboxConfig = "/etc/dosbox/ümlaut.conf";
        // click() works on a button that is not shown, and the dialog's result is set by the time
        // it returns, so no event loop is needed.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(platform::QtRunSettingsStore(path.toStdString()).load(), changed);
    }

    void cancelKeepsTheStore() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        store.save(sample());
        // The bytes are compared rather than the loaded values, so a rewrite of the file with
        // equal settings would be noticed too.
        const QByteArray before = readAll(path);

        ui::RunSettingsDialog dialog(store);
        field<QComboBox>(dialog, "way")->setCurrentIndex(0);
        field<QLineEdit>(dialog, "dosboxProgram")->setText(QStringLiteral("/elsewhere"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(readAll(path), before);
    }

    void failedSaveIsShownAndTheDialogStaysOpen() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("plain")), "x");
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("plain/Fenwarde.conf")).toStdString());
        ui::RunSettingsDialog dialog(store);
        // The dialog must be shown first, or the check at the end that it is still visible would
        // mean nothing.
        dialog.show();
        QString message;
        // Set before the click, because the message is checked as soon as the click returns: the
        // box has to be met and closed while the click is still being handled.
        test::whenShown<QMessageBox>([&](QMessageBox& box) {
            message = box.text();
            QCOMPARE(box.windowTitle(), QStringLiteral("Fenwarde"));
            box.accept();
        });
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY2(message.startsWith(QStringLiteral("Could not save the run settings")), qPrintable(message));
        QVERIFY(dialog.isVisible());
    }

    void everyFieldHasALabelAndAName() {
        QTemporaryDir dir;
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        ui::RunSettingsDialog dialog(store);
        const struct {
            const char* name;
            const char* label;
        } fields[] = {{"way", "&Way to run:"},
                      {"dosboxProgram", "DOSBox &program:"},
                      {"dosboxConfig", "Your own DOSBox &config file:"}};
        // A label is tied to its field as its buddy, and it is the buddy that gets the focus when
        // the label's mnemonic is pressed. The "&" in the expected texts marks that letter, so
        // "&Way to run:" is Alt+W, which keyboardAlone presses.
        const auto labels = dialog.findChildren<QLabel*>();
        for (const auto& f : fields) {
            QWidget* w = field<QWidget>(dialog, f.name);
            QVERIFY(w);
            QVERIFY2(!w->accessibleName().isEmpty(), f.name);
            const auto buddy =
                std::find_if(labels.begin(), labels.end(), [w](QLabel* l) { return l->buddy() == w; });
            QVERIFY2(buddy != labels.end(), f.name);
            QCOMPARE((*buddy)->text(), QString::fromUtf8(f.label));
        }
        // These three carry their text themselves and have no label beside them, so only their
        // accessible names are checked.
        for (const char* name : {"dosboxProgramBrowse", "dosboxConfigBrowse", "fullscreen"})
            QVERIFY2(!field<QWidget>(dialog, name)->accessibleName().isEmpty(), name);
    }

    // With a preview the dialog shows what "Go !" would do with the settings
    // shown (read-only, line ends as the view needs them), follows each
    // change, copies it, says which DOSBox settings are whose, and is walked
    // by Tab like the rest.
    void showsAndCopiesTheRun() {
        QTemporaryDir dir;
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        // Keeps the settings of each request for a preview, so the test can see that the dialog
        // passes what its fields show and not what is stored.
        std::vector<RunSettings> asked;
        // Stands in for the real preview and mixes both kinds of line end on purpose: "---
        // RUN.BAT\r\n" must appear as "--- RUN.BAT\n" in the view. The last line repeats the full
        // screen flag, which makes a change of the settings visible in the text.
        ui::RunSettingsDialog dialog(store, nullptr, [&asked](const RunSettings& settings) {
            asked.push_back(settings);
            return std::string("way: dosbox\n--- RUN.BAT\r\n@ECHO OFF\r\nfullscreen=") +
                   (settings.fullscreen ? "true" : "false") + "\n";
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* preview = field<QPlainTextEdit>(dialog, "runPreview");
        QVERIFY(preview);
        QVERIFY(preview->isReadOnly());
        QCOMPARE(preview->toPlainText(),
                 QStringLiteral("way: dosbox\n--- RUN.BAT\n@ECHO OFF\nfullscreen=false\n"));
        QCOMPARE(QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Name),
                 QStringLiteral("What \"Go !\" will do"));
        const QString about = field<QLabel>(dialog, "runPreviewAbout")->text();
        QVERIFY(about.contains(QStringLiteral("read first, so your own DOSBox config can change them")));
        QVERIFY(about.contains(QStringLiteral("is read after it")));
        QVERIFY(about.contains(QStringLiteral("[autoexec] section of your config is not run")));

        // The text is checked straight afterwards without waiting, so the preview has to be
        // renewed within the change itself.
        field<QCheckBox>(dialog, "fullscreen")->setChecked(true);
        QVERIFY(preview->toPlainText().endsWith(QStringLiteral("fullscreen=true\n")));
        QVERIFY(asked.back().fullscreen);
        QVERIFY2(!store.load().fullscreen, "nothing saved before OK");

        // Cleared first, so that text left from earlier cannot pass for the copy.
        QApplication::clipboard()->clear();
        field<QPushButton>(dialog, "runPreviewCopy")->click();
        QCOMPARE(QApplication::clipboard()->text(), preview->toPlainText());

        // Starts at the last field before the preview. The view has to hand Tab on rather than
        // keep it as input, or the focus would never reach the copy button and then OK.
        field<QWidget>(dialog, "fullscreen")->setFocus();
        for (const char* name : {"runPreview", "runPreviewCopy"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    }

    void keyboardAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        ui::RunSettingsDialog dialog(store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), field<QWidget>(dialog, "way"));

        // Tab walks the fields in reading order.
        const char* order[] = {"dosboxProgram", "dosboxProgramBrowse", "dosboxConfig", "dosboxConfigBrowse",
                               "fullscreen"};
        // Each key goes to the widget that has the focus at that moment, so one wrong stop shows
        // at its own name and not further on.
        for (const char* name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QCOMPARE(QApplication::focusWidget(), buttons->button(QDialogButtonBox::Ok));

        // Mnemonics reach each field; Space ticks the box; Enter is OK.
        QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("way"));
        // Down in the closed combo box moves from "Automatic" to "Always in DOSBox", the way
        // expected at the end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/usr/bin/dosbox"));
        // Only the focus is checked here. Nothing is typed, so the config path stays empty, as in
        // the expected settings.
        QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dosboxConfig"));
        QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(field<QCheckBox>(dialog, "fullscreen")->isChecked()); // a mnemonic clicks with a delay
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        RunSettings expected;
        expected.way = RunWay::DosBox;
        expected.dosboxProgram = "/usr/bin/dosbox";
        expected.fullscreen = true;
        QCOMPARE(store.load(), expected);
    }

    // Enter on a focused Browse button opens its file dialog, as Space does,
    // and leaves the settings dialog open; from a field, Enter is OK.
    void enterPressesTheFocusedBrowseButton_data() {
        QTest::addColumn<QString>("button");
        // The key travels as an int and is turned back into a Qt::Key for the key press.
        QTest::addColumn<int>("key");
        QTest::newRow("program, Return") << "dosboxProgramBrowse" << int(Qt::Key_Return);
        QTest::newRow("program, keypad Enter") << "dosboxProgramBrowse" << int(Qt::Key_Enter);
        QTest::newRow("config, Return") << "dosboxConfigBrowse" << int(Qt::Key_Return);
        QTest::newRow("config, Space") << "dosboxConfigBrowse" << int(Qt::Key_Space);
    }
    void enterPressesTheFocusedBrowseButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fenwarde.conf"));
        platform::QtRunSettingsStore store(path.toStdString());
        ui::RunSettingsDialog dialog(store);
        // The file dialogs open in this small folder.
        field<QLineEdit>(dialog, "dosboxProgram")->setText(dir.filePath(QStringLiteral("dosbox")));
        field<QLineEdit>(dialog, "dosboxConfig")->setText(dir.filePath(QStringLiteral("my.conf")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* browse = field<QPushButton>(dialog, button.toLatin1().constData());
        browse->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), browse);
        const bool program = button == QLatin1String("dosboxProgramBrowse");
        const QString chosen =
            dir.filePath(program ? QStringLiteral("dosbox-x") : QStringLiteral("mine.conf"));
        // The file must exist before the dialog for opening is answered with it.
        writeFile(chosen, "#\n");
        QString title;
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            title = shown.windowTitle();
            chooseIn(shown, chosen);
        });
        // Qt reports the Enter key of the keypad with the keypad modifier; Return and Space come
        // without one.
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // The title and the field are checked right after this call, so the whole visit to the
        // file dialog takes place within the key press.
        QTest::keyClick(browse, Qt::Key(key), modifiers);
        QCOMPARE(title,
                 program ? QStringLiteral("DOSBox program") : QStringLiteral("Your own DOSBox config file"));
        QCOMPARE(field<QLineEdit>(dialog, program ? "dosboxProgram" : "dosboxConfig")->text(), chosen);
        QVERIFY(dialog.isVisible());
        // The missing file proves that Enter on the button did not also act as OK. Its existence
        // at the end proves that Enter in a field did.
        QVERIFY(!QFile::exists(path)); // nothing saved

        // Back in a field, Enter is the dialog's OK.
        auto* config = field<QLineEdit>(dialog, "dosboxConfig");
        config->setFocus();
        QTest::keyClick(config, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(path));
    }

    // Assistive tools see a dialog named by its title, with fields named and
    // labelled (on Linux a combo box's name is its value; its label comes
    // through the label relation, as for every field with a label).
    void theDialogIsADialogNamedRunSettings() {
        QTemporaryDir dir;
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        ui::RunSettingsDialog dialog(store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Run settings"));
        const struct {
            const char* name;
            QAccessible::Role role;
            const char* spoken;
            const char* label;
        } fields[] = {
            {"way", QAccessible::ComboBox, nullptr, "Way to run:"},
            {"dosboxProgram", QAccessible::EditableText, "DOSBox program", "DOSBox program:"},
            {"dosboxProgramBrowse", QAccessible::Button, "Browse for the DOSBox program", nullptr},
            {"dosboxConfig", QAccessible::EditableText, "Your own DOSBox config file",
             "Your own DOSBox config file:"},
            {"dosboxConfigBrowse", QAccessible::Button, "Browse for your own DOSBox config file", nullptr},
            {"fullscreen", QAccessible::CheckBox, "DOSBox in full screen", nullptr},
        };
        // A null "spoken" leaves the exact name open, as for the combo box, whose name depends on
        // the platform; it still may not be empty. A null "label" skips the check of the label
        // relation.
        for (const auto& f : fields) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field<QWidget>(dialog, f.name));
            QCOMPARE(a->role(), f.role);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), f.name);
            if (f.spoken) QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(f.spoken));
            if (!f.label) continue;
            // Collects the names of the elements that label this field. They are spoken without
            // the mnemonic mark, so "&Way to run:" is "Way to run:" here.
            QStringList labels;
            for (const auto& [other, relation] : a->relations(QAccessible::Label))
                labels << other->text(QAccessible::Name);
            QVERIFY2(labels.contains(QString::fromLatin1(f.label)), qPrintable(labels.join(u'|')));
        }
    }

    // The focus shows as the main window's ring, on every field and button.
    void theFocusHasTheRing() {
        QTemporaryDir dir;
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        ui::RunSettingsDialog dialog(store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* ring = dialog.findChild<ui::FocusRing*>();
        QVERIFY(ring);
        // The background against which the ring has to stand out.
        const QColor face = dialog.palette().color(QPalette::Window);
        for (const char* name : {"way", "dosboxProgram", "dosboxConfigBrowse", "fullscreen"}) {
            auto* w = field<QWidget>(dialog, name);
            w->setFocus(Qt::TabFocusReason);
            const QRect place(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            // Waits for the ring to reach the widget before the picture is taken, as it need not
            // follow in the same moment as the focus.
            QTRY_COMPARE(ring->ringRect(), place);
            const QImage shot = dialog.grab().toImage();
            // Samples the ring through its full width at the middle of the left and the bottom
            // edge. With inset 0 that is the outermost pixel of the widget's rectangle, and each
            // further step goes one pixel inwards. Each one needs a contrast of at least 3 with
            // the window's background.
            for (int inset = 0; inset < ui::FocusRing::kWidth; ++inset)
                for (const QPoint at : {QPoint(place.left() + inset, place.center().y()),
                                        QPoint(place.center().x(), place.bottom() - inset)})
                    QVERIFY2(ui::contrastRatio(shot.pixelColor(at), face) >= 3, name);
        }
    }

    void browseFillsTheField() {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("my dosbox"));
        writeFile(program, "#!/bin/sh\n");
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        ui::RunSettingsDialog dialog(store);
        auto* edit = field<QLineEdit>(dialog, "dosboxProgram");
        // There is no file "old", but its folder exists, and that is where the file dialog is
        // expected to open.
        edit->setText(dir.filePath(QStringLiteral("old")));
        dialog.show();
        QString openedIn;
        test::whenShown<QFileDialog>([&](QFileDialog& shown) {
            openedIn = shown.directory().absolutePath();
            chooseIn(shown, program);
        });
        field<QPushButton>(dialog, "dosboxProgramBrowse")->click();
        QCOMPARE(openedIn, QDir(dir.path()).absolutePath());
        QCOMPARE(edit->text(), program);
        // Asks the dialog for its own focus widget, which does not depend on the window being the
        // active one.
        QCOMPARE(dialog.focusWidget(), edit);
    }

    void placeholderShowsTheDosboxOnPath() {
        QTemporaryDir dir;
        // Both names are put on the path to check the preference: dosbox-x is expected although
        // dosbox-staging is there too.
        for (const char* name : {"dosbox-staging", "dosbox-x"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            writeFile(path, "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH belongs to the whole process. It is put back before the comparisons, since a
        // QCOMPARE that fails leaves the function at once and the later tests would run with the
        // changed value.
        const QByteArray oldPath = qgetenv("PATH");
        platform::QtRunSettingsStore store(dir.filePath(QStringLiteral("Fenwarde.conf")).toStdString());
        qputenv("PATH", dir.path().toLocal8Bit());
        const QString found =
            ui::RunSettingsDialog(store).findChild<QLineEdit*>("dosboxProgram")->placeholderText();
        // This folder does not exist, so no program can be found. A new dialog is made for each
        // value of PATH.
        qputenv("PATH", dir.filePath(QStringLiteral("none")).toLocal8Bit());
        const QString none =
            ui::RunSettingsDialog(store).findChild<QLineEdit*>("dosboxProgram")->placeholderText();
        qputenv("PATH", oldPath);
        QCOMPARE(found, QStringLiteral("Found on PATH: ") + dir.filePath(QStringLiteral("dosbox-x")));
        QCOMPARE(none, QStringLiteral("None found on PATH: install the dosbox package"));
    }

    void goContextMenuOpensTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("right click") << "mouse";
        QTest::newRow("Menu key") << "menu key";
        QTest::newRow("Shift+F10") << "shift F10";
    }
    void goContextMenuOpensTheDialog() {
        QFETCH(QString, how);
        RunWindow w;
        // Settings other than the defaults, so that the comparison at the end shows the dialog
        // really read this store.
        w.store.save(sample());
        auto* go = w.fixture.widget<QAbstractButton>("cmdGo");
        QVERIFY(go);
        go->setFocus();
        const std::size_t eventsBefore = w.fixture.world.log.events.size();
        if (how == QLatin1String("mouse")) {
            // Through the window, where Qt makes the context menu request of a right press.
            QTest::mouseClick(w.fixture.window.windowHandle(), Qt::RightButton, {},
                              go->mapTo(&w.fixture.window, QPoint(10, 5)));
        } else if (how == QLatin1String("menu key")) {
            // What the platform sends for the Menu key.
            const QPoint at = go->rect().center();
            // Sent straight to the button, with the position in both the button's own and the
            // screen's coordinates.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, go->mapToGlobal(at));
            QApplication::sendEvent(go, &event);
        } else {
            QTest::keyClick(go, Qt::Key_F10, Qt::ShiftModifier);
        }
        auto* menu = go->findChild<QMenu*>(QStringLiteral("cmdGoMenu"));
        QVERIFY(menu);
        // Polled, since the menu need not be open yet when the input call returns.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QAction* entry = menu->actions().first();
        QCOMPARE(entry->text(), QStringLiteral("&Run settings..."));
        // The "Go !" command did not run.
        QCOMPARE(w.fixture.world.log.events.size(), eventsBefore);

        RunSettings seen;
        // The watch is in place before the entry is chosen. It closes the dialog itself, so the
        // test does not hang on it.
        test::whenShown<ui::RunSettingsDialog>([&](ui::RunSettingsDialog& dialog) {
            seen = dialog.shown();
            QCOMPARE(dialog.parentWidget(), &w.fixture.window);
            dialog.reject();
        });
        // Opening the menu need not select an entry: Down moves to the only one, and Return
        // triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(seen, sample());
    }

    void ctrlCommaOpensTheDialogFromAnyTab() {
        RunWindow w;
        w.fixture.clickTab(3);
        auto* focus = w.fixture.window.findChildren<QLineEdit*>().first();
        w.fixture.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.fixture.window));
        bool opened = false;
        test::whenShown<ui::RunSettingsDialog>([&](ui::RunSettingsDialog& dialog) {
            opened = true;
            dialog.reject();
        });
        // The first line edit may lie on a page that is not shown. The key then goes to the window
        // itself, where the shortcut has to work as well.
        QTest::keyClick(focus->isVisible() ? static_cast<QWidget*>(focus) : &w.fixture.window, Qt::Key_Comma,
                        Qt::ControlModifier);
        QVERIFY(opened);
    }

    void withoutAStoreNothingOpens() {
        // The plain fixture rather than RunWindow, so no run settings store has been set by the
        // test.
        test::WindowFixture f;
        bool opened = false;
        // Should a dialog open after all, it is closed again so that the test ends.
        test::whenShown<QDialog>([&](QDialog& dialog) {
            opened = true;
            dialog.reject();
        });
        QTest::keyClick(&f.window, Qt::Key_Comma, Qt::ControlModifier);
        // Gives a dialog that opens with a delay time to appear; without the wait the check could
        // pass too early.
        QTest::qWait(50);
        QVERIFY(!opened);
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is declared in
// a .cpp file, so the output of moc is included after it.
QTEST_MAIN(RunSettingsTest)
#include "RunSettingsTest.moc"
