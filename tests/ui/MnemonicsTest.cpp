// The window's Alt+letter keys: one per control, unique on each tab, those
// of the three commands unique in the window, each reaching what it names;
// Alt+1 ... Alt+8 choose the tabs; the underline shows only while Alt is held.
#include "WindowFixture.h"
#include "ui/main/Layout.h"
#include "ui/main/Mnemonics.h"
#include "ui/widgets/MnemonicStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include <map>
#include <set>

using namespace fw;

namespace {

// The key a text shows, lower case; 0 without one.
QChar keyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

// The controls of a page that the Tab key can reach, by name.
std::set<QString> stops(QWidget* page) {
    std::set<QString> names;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QSlider*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QListView*>(w);
        if (control && w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(u"qt_"))
            names.insert(w->objectName());
    }
    return names;
}

const std::set<QString> kWindowWide = {"cmdLoad", "cmdSave", "cmdGo"};

} // namespace

class MnemonicsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void keysAreUniqueOnEachTabAndTheCommandsInTheWindow() {
        test::WindowFixture f;
        std::map<QChar, QString> windowWide;
        for (const QString& name : kWindowWide)
            windowWide[keyOf(textOf(f.widget(name.toLatin1().constData())))] = name;
        QCOMPARE(windowWide.size(), std::size_t(3));
        for (int tab = 0; tab < ui::kTabCount; ++tab) {
            std::map<QChar, QString> keys;
            for (QWidget* w : f.window.tabs().page(tab)->findChildren<QWidget*>()) {
                const QChar key = keyOf(textOf(w));
                if (key.isNull()) continue;
                QVERIFY2(!(key >= u'1' && key <= u'8'), qPrintable(w->objectName())); // the tabs' keys
                const auto [at, added] = keys.emplace(key, w->objectName());
                if (!added)
                    QFAIL(qPrintable(QStringLiteral("tab %1: %2 and %3 share Alt+%4")
                                         .arg(QString::number(tab), at->second, w->objectName(), QString(key))));
                const auto command = windowWide.find(key);
                if (command != windowWide.end() && command->second != w->objectName())
                    QFAIL(qPrintable(w->objectName() + " has the key of " + command->second));
                // A label's key needs a control to go to.
                if (auto* label = qobject_cast<QLabel*>(w)) QVERIFY(label->buddy());
            }
            QCOMPARE(keys.size(), ui::pageMnemonics(tab).size());
        }
    }

    // Each key, pressed on its tab, moves the focus to what it names; every
    // control of every tab is reached so, but the Browse buttons (which all
    // read "Browse"), the number boxes (whose label names their slider) and
    // the preview (which has no label).
    void everyControlIsReachedByItsKey() {
        test::WindowFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.model().txtTos102.setText("/roms/tos102.img"); // a default TOS button to reach
        for (int tab = 0; tab < ui::kTabCount; ++tab) {
            f.model().SSTab1.setTab(tab);
            QWidget* page = f.window.tabs().page(tab);
            std::set<QString> reached;
            for (const ui::Mnemonic& m : ui::pageMnemonics(tab)) {
                const QString name = QString::fromLatin1(m.item.data(), qsizetype(m.item.size()));
                QWidget* item = page->findChild<QWidget*>(name);
                QVERIFY2(item, qPrintable(name));
                if (name == u"cmdLoad" || name == u"cmdSave" || name == u"cmdGo") {
                    // A command's key presses it, as a click does.
                    QSignalSpy clicked(qobject_cast<QAbstractButton*>(item), &QAbstractButton::clicked);
                    QTest::keyClick(&f.window, Qt::Key(QChar(m.key).toUpper().unicode()), Qt::AltModifier);
                    QTRY_COMPARE(clicked.count(), 1);
                    reached.insert(name);
                    continue;
                }
                f.widget("SSTab1Strip")->setFocus();
                const int before = f.model().chkAutorun.value() + f.model().chkLED.value();
                QTest::keyClick(&f.window, Qt::Key(QChar(m.key).toUpper().unicode()), Qt::AltModifier);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus && focus != f.widget("SSTab1Strip"), qPrintable(name));
                QVERIFY2(page->isAncestorOf(focus), qPrintable(name));
                auto* label = qobject_cast<QLabel*>(item);
                if (!label) {
                    QCOMPARE(focus, item);
                } else if (!m.group) {
                    QCOMPARE(focus, label->buddy());
                } else {
                    // The group's stop: its selected button, or the first that takes input.
                    auto* button = qobject_cast<QAbstractButton*>(focus);
                    QVERIFY2(button && button->isCheckable() && (button->focusPolicy() & Qt::TabFocus),
                             qPrintable(name));
                    for (QAbstractButton* member : focus->parentWidget()->findChildren<QAbstractButton*>())
                        if (member->isCheckable()) reached.insert(member->objectName());
                }
                reached.insert(focus->objectName());
                // A check box that reads "On" or "Yes" is ticked through its heading, as by its own key.
                if (name == u"Label40") QTRY_COMPARE(f.model().chkAutorun.value() + f.model().chkLED.value(), before + 1);
            }
            std::set<QString> missed;
            for (const QString& stop : stops(page))
                if (!reached.count(stop) && stop != u"lstINI" && !stop.startsWith(u"txtVol") &&
                    stop != u"txtSens" && stop != u"txtDelay" && textOf(f.widget(stop.toLatin1().constData())) != u"Browse")
                    missed.insert(stop);
            QVERIFY2(missed.empty(), qPrintable(QStringLiteral("tab %1 misses %2")
                                                    .arg(tab)
                                                    .arg(QStringList(missed.begin(), missed.end()).join(u", "))));
        }
    }

    void altAndADigitChooseTheTab() {
        test::WindowFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        for (const int tab : {4, 7, 1, 0, 6}) {
            QTest::keyClick(&f.window, Qt::Key(Qt::Key_1 + tab), Qt::AltModifier);
            QCOMPARE(f.model().SSTab1.tab(), tab);
            QVERIFY(f.window.tabs().page(tab)->isVisible());
        }
        // Assistive tools learn the keys from the page tabs' action.
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(&f.window.tabs().strip());
        QCOMPARE(tabs->child(2)->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QKeySequence(Qt::ALT | Qt::Key_3).toString(QKeySequence::NativeText)});
        // The tab switch recomposes the preview, as a click on the tab does.
        f.model().txtTos100.setText("/roms/a");
        f.model().txtTos100.setText("/roms/ab");
        f.model().txtTos100.setText("/roms/abc");
        const int grown = f.widget<QListView>("lstINI")->model()->rowCount();
        QTest::keyClick(&f.window, Qt::Key_3, Qt::AltModifier);
        QVERIFY(f.widget<QListView>("lstINI")->model()->rowCount() < grown);
    }

    // Without Alt a key's letter is drawn as the plain text is; while Alt is
    // held it is underlined.
    void theUnderlineShowsOnlyWhileAltIsHeld() {
        test::WindowFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* load = f.widget<QPushButton>("cmdLoad");
        QCOMPARE(load->text(), QStringLiteral("&Load Configuration"));
        QPushButton plain(QStringLiteral("Load Configuration"), load->parentWidget());
        plain.setFont(load->font());
        plain.setGeometry(load->geometry());
        plain.setAutoDefault(false);
        plain.lower();
        plain.show();
        const auto grab = [](QWidget* w) { return w->grab().toImage(); };
        QCOMPARE(grab(load), grab(&plain));

        auto* style = dynamic_cast<ui::MnemonicStyle*>(QApplication::style());
        QVERIFY(style);
        // Alt down draws the shown widgets again, with the underline.
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++count;
                return false;
            }
        } paints;
        QTRY_VERIFY(!f.window.isVisible() || QTest::qWaitForWindowExposed(&f.window));
        QTest::qWait(50);
        load->installEventFilter(&paints);
        QTest::keyPress(&f.window, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(style->altHeld());
        QTRY_VERIFY(paints.count > 0);
        load->removeEventFilter(&paints);
        QVERIFY(grab(load) != grab(&plain));
        QTest::keyRelease(&f.window, Qt::Key_Alt);
        QVERIFY(!style->altHeld());
        QCOMPARE(grab(load), grab(&plain));
        // A window left while Alt is down (Alt+Tab) does not keep the underline.
        QTest::keyPress(&f.window, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(style->altHeld());
        QEvent leave(QEvent::WindowDeactivate);
        QApplication::sendEvent(&f.window, &leave);
        QVERIFY(!style->altHeld());
    }

    void theKeyIsMarkedInTheViewOnly() {
        QCOMPARE(ui::withMnemonic(QStringLiteral("Set Truecolor:"), 't'), QStringLiteral("Set &Truecolor:"));
        QCOMPARE(ui::withMnemonic(QStringLiteral("Parallel port:"), 'a'), QStringLiteral("P&arallel port:"));
        QCOMPARE(ui::withMnemonic(QStringLiteral("A & B"), 'b'), QStringLiteral("A && &B"));
        QCOMPARE(ui::withMnemonic(QStringLiteral("Go !"), 'x'), QStringLiteral("Go !"));
        QCOMPARE(ui::withoutMnemonic(QStringLiteral("A && &B")), QStringLiteral("A & B"));
        // The layout keeps the system's texts.
        test::WindowFixture f;
        for (int tab = 0; tab < ui::kTabCount; ++tab)
            for (const ui::LayoutItem& item : ui::pageLayout(tab))
                QVERIFY2(item.text.find('&') == std::string_view::npos, item.name.data());
        QVERIFY(f.model().lstINI.count() > 0);
    }
};

QTEST_MAIN(MnemonicsTest)
#include "MnemonicsTest.moc"
