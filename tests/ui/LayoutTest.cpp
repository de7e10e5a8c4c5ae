// The window against its layout tables and the look the program promises:
// every item exists with its kind, text, place, parent, page and tooltip.
#include "ui/main/Layout.h"
#include "WindowFixture.h"
#include "ui/main/Mnemonics.h"
#include "ui/widgets/Look.h"
#include "ui/widgets/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <set>

using namespace fw;
using fw::ui::Kind;
using fw::ui::LayoutItem;
using fw::ui::Style;

namespace {

// A string_view need not end in a null character, so the length is passed along. The tables' texts
// are read as UTF-8.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the widget is of the kind and style the item asks for.
bool hasKind(QWidget* w, const LayoutItem& item) {
    // Null for anything but a push button. Command buttons, check boxes and option buttons can all
    // be push buttons, and isCheckable tells the first from the other two.
    auto* push = qobject_cast<QPushButton*>(w);
    switch (item.kind) {
    case Kind::Label:
        // Labels and pictures are both QLabels; only the pixmap tells them apart, so a picture
        // whose image failed to load does not pass as a Picture.
        return qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->pixmap().isNull();
    case Kind::Picture:
        return qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->pixmap().isNull();
    case Kind::TextBox:
        return qobject_cast<QLineEdit*>(w);
    case Kind::CommandButton:
        return push && !push->isCheckable();
    case Kind::CheckBox:
        return item.style == Style::PushButton ? push && push->isCheckable()
                                               : qobject_cast<QCheckBox*>(w) != nullptr;
    case Kind::OptionButton:
        return item.style == Style::PushButton ? push && push->isCheckable()
                                               : qobject_cast<QRadioButton*>(w) != nullptr;
    case Kind::Slider: {
        auto* slider = qobject_cast<QSlider*>(w);
        return slider && slider->orientation() == Qt::Horizontal &&
               slider->tickPosition() == QSlider::NoTicks;
    }
    case Kind::ListBox:
        return qobject_cast<QListView*>(w);
    case Kind::Frame:
    case Kind::Panel:
        return qobject_cast<QFrame*>(w);
    case Kind::Line:
    case Kind::Strip:
        // Lines and strips are known by their filled background alone, whatever class the widget
        // has.
        return w->autoFillBackground();
    }
    return false;
}

// Works for labels and for buttons of any sort; other widgets give an empty string.
QString shownText(QWidget* w) {
    // Without the '&' of an Alt+letter key, which is drawn as an underline.
    if (auto* label = qobject_cast<QLabel*>(w)) return ui::withoutMnemonic(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return ui::withoutMnemonic(button->text());
    return {};
}

// Goes by the widget's own background role, since a push button is painted with another palette
// role than a panel. A fixed role would compare the wrong colour for one of them.
QColor background(QWidget* w) { return w->palette().color(w->backgroundRole()); }

} // namespace

// The tests come at the window from two sides: some walk the layout tables, others compare with
// values written out by hand, which would catch a mistake in the tables themselves.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void everyItemIsBuiltAsItsTableSays() {
        test::WindowFixture f;
        // Collects the names of all pages. insert() reports a name that is already there, so
        // duplicates across pages are found too, and the model's controls are looked up in the set
        // at the end.
        std::set<QString> names;
        for (int tab = 0; tab < ui::kTabCount; ++tab) {
            const QString page = QStringLiteral("SSTab1Page%1").arg(tab);
            for (const LayoutItem& item : ui::pageLayout(tab)) {
                const QString name = qs(item.name);
                QVERIFY2(names.insert(name).second, qPrintable(name + " twice"));
                QWidget* w = f.window.findChild<QWidget*>(name);
                // Checked before anything else, because the steps below use the widget without
                // asking again.
                QVERIFY2(w, qPrintable(name));
                QVERIFY2(hasKind(w, item), qPrintable(name));
                if (item.kind != Kind::Picture && !item.text.empty()) QCOMPARE(shownText(w), qs(item.text));
                // The tables are in twips and the widgets in pixels, so the rectangle is converted
                // first. Geometry is relative to the parent, which the next check pins down.
                QCOMPARE(w->geometry(), ui::twipsRect(item.rect));
                // An empty parent in the table means that the item lies directly on its page, for
                // instance "SSTab1Page3" for tab 3.
                QCOMPARE(w->parentWidget()->objectName(), item.parent.empty() ? page : qs(item.parent));
                // The page the item lives on, through any frame.
                QWidget* up = w->parentWidget();
                // Ends at the page or, if there is none above the widget, at null, which the check
                // after the loop catches.
                while (up && !up->objectName().startsWith(QLatin1String("SSTab1Page")))
                    up = up->parentWidget();
                QVERIFY(up);
                QCOMPARE(up->objectName(), page);
                QCOMPARE(w->toolTip(), qs(item.toolTip));
            }
        }
        // Every control of the model has its widget, named after it.
        for (forms::Control* control : f.model().controls()) {
            // SSTab1 is the tab control itself and so appears in none of the page tables.
            if (control->name() == "SSTab1") continue;
            QVERIFY2(names.count(QString::fromStdString(control->name())), control->name().c_str());
        }
    }

    void placesAndTextsOfSomeItemsByHand() {
        // Independent of the tables: a few places in pixels (15 twips each) and texts.
        test::WindowFixture f;
        // A null or an empty text leaves the text unchecked, as for the list box or a label that
        // is filled at run time; place and size are compared for each entry.
        struct Expected {
            const char* name;
            QRect pixels;
            const char* text;
        };
        const Expected cases[] = {
            {"cmdGo", {24, 376, 193, 17}, "Go !"},
            {"lstINI", {232, 104, 329, 290}, ""},
            {"txtPaCifiST", {104, 320, 385, 19}, ""},
            {"Command15", {496, 344, 65, 17}, "Browse"},
            {"chkSTdisk", {432, 56, 134, 17}, "Use PC A: As ST A:"},
            {"optDTos206", {456, 13, 81, 13}, "Tos v2.06"},
            {"sldVol", {70, 62, 193, 17}, ""},
            {"lblFrame", {518, 173, 17, 17}, ""},
            {"Label24", {40, 213, 97, 41}, "Set Sound Emulation:"},
            {"Label44", {8, 8, 433, 25}, nullptr},
        };
        for (const Expected& e : cases) {
            QWidget* w = f.widget(e.name);
            QVERIFY(w);
            // The pixel values are worked out by hand: an x of 24 pixels for cmdGo is 24 * 15 =
            // 360 twips.
            QCOMPARE(w->geometry(), e.pixels);
            if (e.text && *e.text) QCOMPARE(shownText(w), QString::fromLatin1(e.text));
        }
    }

    void textsAndNamesAsTheProgramHasThemByHand() {
        // Independent of the tables: the odd spellings and the out-of-order
        // label names stay exactly as they are.
        test::WindowFixture f;
        const std::pair<const char*, const char*> cases[] = {
            {"Label7", "Load/Save Configuation:"},
            {"Label8", "Fenwarde launch-status:"},
            {"Label19", "Tos v1.04:"},
            {"Label17", "Tos v1.62:"},
            {"Label21", "PaCifiST:"},
            {"Label20", "Fenwarde:"},
            {"Label34", "Draw 1 Frame For Every "},
            {"Label47", "Parallel port:"},
            {"Label41", "Comming in the Future"},
            {"Label43", "Comming in the Future"},
            {"chkDisableB", "Disable ST Drive B:"},
            {"chkIntMouse", "Internal PaCifiST Mouse-driver"},
        };
        for (const auto& [name, text] : cases) {
            QWidget* w = f.widget(name);
            QVERIFY2(w, name);
            QCOMPARE(shownText(w), QString::fromLatin1(text));
        }
        // A point is 20 twips and a pixel 15, so a size in points times 4/3 gives pixels: 9.75 *
        // 4/3 = 13.
        QCOMPARE(f.widget("Label48")->font().pixelSize(), 13); // 9.75 pt
        QVERIFY(f.widget<QLabel>("Label48")->alignment() & Qt::AlignLeft);
        QVERIFY(f.widget<QLabel>("Label9")->alignment() & Qt::AlignRight);
        QVERIFY(f.widget<QLabel>("Label41")->alignment() & Qt::AlignRight);
    }

    void linesAndOutlinesAreInTheSystemsWindowText() {
        // The palette belongs to the whole application, so it is kept here and put back at the end
        // for the tests that follow.
        const QPalette saved = QApplication::palette();
        QPalette system = saved;
        // A dark green that no widget would have by chance, so a fixed black or navy cannot pass
        // for the system's colour.
        const QColor ink(0, 96, 48);
        system.setColor(QPalette::WindowText, ink);
        QApplication::setPalette(system);
        {
            // The window is built after the palette is set, and the block ends its life before the
            // old palette returns.
            test::WindowFixture f;
            QCOMPARE(f.widget("Line0_1")->grab().toImage().pixelColor(10, 0), ink);
            QCOMPARE(f.widget("Line4_3")->grab().toImage().pixelColor(10, 0), ink);
            const QImage panel = f.widget("Panel2")->grab().toImage();
            // The point 0, 40 is on the left edge, where the outline runs; 40, 40 is inside the
            // panel and shows its orange.
            QCOMPARE(panel.pixelColor(0, 40), ink);
            QCOMPARE(panel.pixelColor(40, 40), QColor(255, 198, 0));
            QCOMPARE(f.widget("Label27")->palette().color(QPalette::WindowText), ink);
        }
        QApplication::setPalette(saved);
    }

    void aPathBoxTakesTextOfAnyLength() {
        test::WindowFixture f;
        // A QLineEdit holds 32767 characters unless told otherwise. With 40000, a box left at that
        // limit would cut the path.
        const std::string longPath(40000, 'x');
        f.model().txtHd1.setText(longPath);
        auto* box = f.widget<QLineEdit>("txtHd1");
        QCOMPARE(box->text().size(), qsizetype(40000));
        // An edit keeps the whole text.
        box->setFocus();
        // Puts the cursor at the end without marking anything, so the "y" is added and replaces
        // nothing.
        box->end(false);
        QTest::keyClick(box, Qt::Key_Y);
        QCOMPARE(f.model().txtHd1.text(), longPath + "y");
    }

    void exactlyTheFiveButtonsHaveTooltips() {
        test::WindowFixture f;
        std::map<QString, QString> tips;
        // Collects the tooltips of all widgets inside the window. Comparing whole maps finds a
        // missing tip, an extra one and a changed text alike.
        for (QWidget* w : f.window.findChildren<QWidget*>())
            if (!w->toolTip().isEmpty()) tips[w->objectName()] = w->toolTip();
        const std::map<QString, QString> expected = {
            {"optScreenMode", "Standard Display Mode"},
            {"optLineMode", "VESA 2.0 graphics mode - you need a VESA2.0 compatible card or uniVBE 5.1."},
            {"optCustomMode", "Hi-Res 640x480 Graphichs Mode For GEM"},
            {"optColour", "St/Ste with Colour"},
            {"optMonochrome", "St/Ste as Monochrome"},
        };
        QCOMPARE(tips, expected);
    }

    void windowIsFixedWithCloseBoxOnly() {
        test::WindowFixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Fenwarde v0.2.4"));
        QCOMPARE(f.window.size(), QSize(585, 409));
        // With equal minimum and maximum the user cannot resize the window.
        QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
        const Qt::WindowFlags flags = f.window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!f.window.windowIcon().isNull());
        QCOMPARE(f.window.windowIcon().actualSize(QSize(32, 32)), QSize(32, 32));
        // A bitmap shape means that the button has a cursor made from a picture, not one of the
        // standard shapes.
        QCOMPARE(f.widget("cmdGo")->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.widget("SSTab1")->geometry(), QRect(0, 0, 585, 409));
        // Two rows of four tabs with their captions, in bold.
        auto& strip = f.window.tabs().strip();
        QCOMPARE(strip.captions(),
                 QStringList({"Fenwarde Feature", "Locations", "Display Options", "Memory/Sound",
                              "Ports (Coms, LPT)", "System", "Keyboard", "About"}));
        QVERIFY(strip.font().bold());
        // QRect's bottom is the last row inside the rectangle, so one more is the first row below
        // it: tab 4 starts the second row with no gap. Tab 3 still belongs to the first.
        QCOMPARE(strip.tabRect(4).top(), strip.tabRect(0).bottom() + 1);
        QCOMPARE(strip.tabRect(3).top(), strip.tabRect(0).top());
        // 720 twips are 48 pixels.
        QVERIFY(strip.tabRect(0).bottom() < ui::twipsToPixels(720)); // the pages begin below the tabs
        // The pictures in their own sizes.
        QCOMPARE(f.widget<QLabel>("Banner0")->pixmap().size(), QSize(196, 36));
        QCOMPARE(f.widget<QLabel>("SmallPicture1")->pixmap().size(), QSize(38, 33));
        QCOMPARE(f.widget<QLabel>("Banner7")->pixmap().size(), QSize(196, 36));
    }

    void coloursAndFonts() {
        test::WindowFixture f;
        const QColor orange(255, 198, 0), navy(0, 0, 128);
        for (const char* name : {"Panel0", "Panel5", "Frame7", "frmTos", "chkSTdisk", "optCom1", "chkLED"}) {
            QWidget* w = f.widget(name);
            // The palette colour alone is not enough: without this flag Qt does not paint a child
            // widget's background with it.
            QVERIFY2(w->autoFillBackground(), name);
            QCOMPARE(background(w), orange);
        }
        // Push-button style stays on the button face.
        QVERIFY(background(f.widget("optScreenMode")) != orange);
        QVERIFY(background(f.widget("chkSoundchip")) != orange);
        for (const char* name : {"Label7", "Label9", "Label48", "Label41", "lblAbout"})
            QCOMPARE(f.widget(name)->palette().color(QPalette::WindowText), navy);
        QCOMPARE(f.widget("Label4")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.widget("Label44")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(f.widget("Label34")->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText)); // the system's window text
        // The colour group is named because a palette can hold different colours for active and
        // inactive windows.
        QCOMPARE(f.widget("chkLED")->palette().color(QPalette::Active, QPalette::WindowText),
                 QColor(Qt::black));
        QVERIFY(f.widget("lblFrame")->autoFillBackground());

        const auto font = [&](const char* name) { return f.widget(name)->font(); };
        // The sizes follow the same 4/3 rule: 12 pt give 16 pixels, 8.25 give 11 and 14.25 give
        // 19.
        QCOMPARE(font("Label7").pixelSize(), 16); // 12 pt
        QVERIFY(font("Label7").bold());
        QCOMPARE(font("Label9").pixelSize(), 13); // 9.75 pt
        QCOMPARE(font("cmdGo").pixelSize(), 11);  // 8.25 pt
        QVERIFY(font("cmdGo").bold());
        QVERIFY(!font("cmdHD1").bold());
        QVERIFY(!font("txtHd1").bold());
        QVERIFY(font("txtVol").bold());
        QCOMPARE(font("lblAbout").pixelSize(), 19); // 14.25 pt
        QCOMPARE(font("Label6").pixelSize(), 16);
        // This is the family asked for, which need not be installed on the machine that runs the
        // test.
        QCOMPARE(font("Label7").families().value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font("lblAbout").families().value(0), QStringLiteral("Courier New"));
        // QFontInfo describes the font really in use, so even a substitute for Courier New has to
        // be of fixed pitch.
        QVERIFY(QFontInfo(font("lblAbout")).fixedPitch());
    }

    void everyTextFitsItsControl() {
        test::WindowFixture f;
        for (int tab = 0; tab < ui::kTabCount; ++tab) {
            for (const LayoutItem& item : ui::pageLayout(tab)) {
                if (item.text.empty() || item.kind == Kind::Picture) continue;
                QWidget* w = f.window.findChild<QWidget*>(qs(item.name));
                const QFontMetrics metrics(w->font());
                const int advance = metrics.horizontalAdvance(qs(item.text));
                // Whether a text fits depends on the font the system really supplies, so a failure
                // names that family along with the item.
                const QString why = qs(item.name) + QStringLiteral(" in ") + QFontInfo(w->font()).family();
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    // A wrapping label has to hold its lines in its height at the given width. The
                    // others are measured as one line.
                    if (label->wordWrap())
                        QVERIFY2(label->heightForWidth(w->width()) <= w->height(), qPrintable(why));
                    else // the ink of the text, within the label
                        QVERIFY2(advance <= w->width() &&
                                     metrics.tightBoundingRect(qs(item.text)).height() <= w->height(),
                                 qPrintable(why));
                } else if (qobject_cast<QPushButton*>(w)) {
                    // Eight pixels stay free beside the text for the button's border: a button 65
                    // pixels wide may have a text of up to 57.
                    QVERIFY2(advance + 8 <= w->width() && metrics.height() <= w->height(), qPrintable(why));
                } else {
                    // For the remaining kinds, such as check boxes, the size hint is used because
                    // it counts the indicator and its spacing as well as the text.
                    QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(why));
                    QVERIFY2(metrics.height() <= w->height(), qPrintable(why));
                }
            }
        }
    }

    void aPageShowsOnlyItsOwnControls() {
        test::WindowFixture f;
        // Jumps forwards, to the last tab and back, so a page that stays visible after its tab was
        // left would be found.
        for (int tab : {0, 3, 7, 1}) {
            f.model().SSTab1.setTab(tab);
            for (int other = 0; other < ui::kTabCount; ++other) {
                for (const LayoutItem& item : ui::pageLayout(other)) {
                    QWidget* w = f.window.findChild<QWidget*>(qs(item.name));
                    // Asks whether the widget would show within the window, so that a hidden page
                    // or frame above it counts too.
                    QCOMPARE(w->isVisibleTo(&f.window), other == tab);
                }
            }
            QCOMPARE(f.window.tabs().strip().current(), tab);
        }
    }

    void hiddenPagesAreMadeOnDemandAndShowTheModelAsItIsThen() {
        // Built step by step and not by the fixture, since the test needs the window before its
        // pages are made. The window is declared last and so destroyed first, while the form it
        // shows still exists.
        test::FakeWorld world;
        app::frmMain form(world.services());
        form.Form_Load();
        ui::MainWindow window(form);
        QVERIFY(!window.allPagesBuilt());
        // The page has no widgets yet, so the lookup gives null.
        QVERIFY(!window.item("txtHd1"));
        // The model changes while the page has no widgets yet.
        form.settings().txtHd1.setText("/games");
        form.settings().chkSTdisk.setValue(1);
        // Switching the tab in the model is what builds the page; directly afterwards its widgets
        // can be found.
        form.settings().SSTab1.setTab(1);
        auto* hd1 = qobject_cast<QLineEdit*>(window.item("txtHd1"));
        QVERIFY(hd1);
        QVERIFY(hd1->isVisibleTo(&window));
        QCOMPARE(hd1->text(), QStringLiteral("/games"));
        // The rule that greys Diskette A ran while the box did not exist, so the new widget has to
        // pick up its enabled state as well as its value.
        QVERIFY(!window.item("txtDisketteA")->isEnabled());
        QVERIFY(qobject_cast<QCheckBox*>(window.item("chkSTdisk"))->isChecked());
        // Shown and painted, the window still has only the pages shown so far.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets pending events run, so that pages built late by showing or painting the window
        // would be noticed here.
        QCoreApplication::processEvents();
        QVERIFY(!window.allPagesBuilt());
        QVERIFY(!window.item("chkLED"));
        form.settings().SSTab1.setTab(6);
        QVERIFY(window.item("chkLED"));
        QVERIFY(window.item("chkLED")->isVisibleTo(&window));
    }

    void startsAsTheFormLeavesIt() {
        test::WindowFixture f;
        QCOMPARE(f.window.tabs().current(), 0);
        QVERIFY(f.widget("cmdGo")->isVisible());
        QVERIFY(f.widget<QPushButton>("optNoAction")->isChecked());
        QVERIFY(!f.widget<QPushButton>("optMinimize")->isChecked());
        QVERIFY(f.widget<QLineEdit>("txtLoad")->text().isEmpty());
        // The 45 lines of the untouched preview, the number that other tests take as the start of
        // appended lines.
        QCOMPARE(f.widget<QListView>("lstINI")->model()->rowCount(), 45);
        QCOMPARE(f.widget<QListView>("lstINI")->model()->index(0, 0).data().toString(),
                 QStringLiteral("; This PaCifiST ini was made with Fenwarde"));
        // No path is set yet, so no default TOS can be chosen: the five buttons are disabled and
        // none is selected.
        for (const char* name : {"optDTos100", "optDTos102", "optDTos104", "optDTos162", "optDTos206"}) {
            QVERIFY(!f.widget(name)->isEnabled());
            QVERIFY(!f.widget<QRadioButton>(name)->isChecked());
        }
        QVERIFY(f.widget<QPushButton>("optScreenMode")->isChecked());
        QVERIFY(f.widget<QPushButton>("optColour")->isChecked());
        QVERIFY(f.widget<QPushButton>("opt1MB")->isChecked());
        QCOMPARE(f.widget<QLabel>("lblFrame")->text(), QStringLiteral("1"));
        // Box and slider show one setting, so the two must agree from the start; the same goes for
        // the delay, with 2 in both.
        QCOMPARE(f.widget<QLineEdit>("txtVol")->text(), QStringLiteral("255"));
        QCOMPARE(f.widget<QSlider>("sldVol")->value(), 255);
        QCOMPARE(f.widget<QLineEdit>("txtSens")->text(), QStringLiteral("5"));
        QCOMPARE(f.widget<QLineEdit>("txtDelay")->text(), QStringLiteral("2"));
        QCOMPARE(f.widget<QSlider>("sldDelay")->value(), 2);
        QCOMPARE(f.widget<QSlider>("sldFrame")->value(), 1);
        QVERIFY(!f.widget<QCheckBox>("chkTruecolor")->isChecked());
        QCOMPARE(f.widget<QSlider>("sldVol")->pageStep(), 5);
        QCOMPARE(f.widget<QSlider>("sldSens")->maximum(), 10);
    }
};

// Q_OBJECT in a source file needs its generated code included below, in the same file as the
// class.
QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
