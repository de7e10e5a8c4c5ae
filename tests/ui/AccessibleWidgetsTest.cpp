// The window's accessible interfaces in the program itself, as the
// accessibility bridge reads them: roles, states and actions of the toggle
// buttons, option groups, and the tab strip's page tabs and their actions.
#include "WindowFixture.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/ToggleButton.h"

#include <QAccessible>
#include <QListView>

#include <tuple>

using namespace fw;

namespace {

QAccessibleInterface* of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

int previewRows(test::WindowFixture& f) { return f.widget<QListView>("lstINI")->model()->rowCount(); }

} // namespace

class AccessibleWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void toggleButtonsAreWhatTheyMean() {
        test::WindowFixture f;
        // Option buttons are radio buttons, drawn as push buttons or not; their action selects them.
        for (const char* name : {"opt2MB", "optCom1", "optMinimize"}) {
            QAccessibleInterface* option = of(f.widget(name));
            QVERIFY2(option && option->role() == QAccessible::RadioButton, name);
            QVERIFY(option->state().checkable);
        }
        QAccessibleInterface* two = of(f.widget("opt2MB"));
        QVERIFY(!two->state().checked);
        QCOMPARE(two->text(QAccessible::Name), QStringLiteral("2 MB"));
        two->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(f.model().opt2MB.value());
        QVERIFY(!f.model().opt1MB.value());
        QVERIFY(two->state().checked);
        QVERIFY(!of(f.widget("opt1MB"))->state().checked);

        // A push-style check box is a check box; at 2 it is partly on.
        QAccessibleInterface* samples = of(f.widget("chkSamples"));
        QCOMPARE(samples->role(), QAccessible::CheckBox);
        f.model().chkSamples.setValue(2);
        QVERIFY(samples->state().checkStateMixed);
        QVERIFY(!samples->state().checked);
        samples->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f.model().chkSamples.value(), 0); // as a click does
        QVERIFY(!samples->state().checkStateMixed);

        // A disabled button offers no action, and its action does nothing.
        QAccessibleInterface* tos = of(f.widget("optDTos100"));
        QVERIFY(tos->state().disabled);
        QVERIFY(tos->actionInterface()->actionNames().isEmpty());
        tos->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!f.model().optDTos100.value());

        // Headings complete the names that say little; groups carry their heading.
        QCOMPARE(of(f.widget("chkMaxSpeed"))->text(QAccessible::Name), QStringLiteral("Max Speed: Yes"));
        QAccessibleInterface* memory = of(f.widget("Frame2"));
        QCOMPARE(memory->role(), QAccessible::Grouping);
        QCOMPARE(memory->text(QAccessible::Name), QStringLiteral("Set Memory:"));
        QCOMPARE(of(f.widget("Frame15"))->role(), QAccessible::Client); // a value frame is no group
        QAccessibleInterface* launch = of(f.widget("optNoAction"))->parent();
        QCOMPARE(launch->role(), QAccessible::Grouping);
        QCOMPARE(launch->text(QAccessible::Name), QStringLiteral("Fenwarde launch-status:"));
        QCOMPARE(launch->childCount(), 3);
        QCOMPARE(launch->child(2)->object(), f.widget("optFenwardeEnd"));
        QCOMPARE(launch->parent()->object(), f.widget("SSTab1Page0"));
        QVERIFY(launch->parent()->indexOfChild(launch) >= 0);
    }

    // An assistive tool that writes into a text box (a voice control, a
    // braille display's editing) changes the model as typing does.
    void textWrittenByAnAssistiveToolReachesTheModel() {
        test::WindowFixture f;
        f.model().SSTab1.setTab(1);
        QAccessibleInterface* box = of(f.widget("txtHd1"));
        QAccessibleEditableTextInterface* edit = box->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(0, QStringLiteral("/st/hd"));
        QCOMPARE(f.model().txtHd1.text(), std::string("/st/hd"));
        edit->replaceText(0, 3, QStringLiteral("/pc"));
        QCOMPARE(f.model().txtHd1.text(), std::string("/pc/hd"));
        edit->deleteText(3, 6);
        QCOMPARE(f.model().txtHd1.text(), std::string("/pc"));
        box->setText(QAccessible::Value, QStringLiteral("/games"));
        QCOMPARE(f.model().txtHd1.text(), std::string("/games"));
        // The volume box's rule moves its slider, as typing does.
        f.model().SSTab1.setTab(3);
        of(f.widget("txtVol"))->setText(QAccessible::Value, QStringLiteral("128"));
        QCOMPARE(f.model().sldVol.value(), 128);
    }

    void pageTabsNameSelectAndPickTheirTab() {
        test::WindowFixture f;
        auto& strip = f.window.tabs().strip();
        QAccessibleInterface* list = of(&strip);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->childCount(), 8);
        QStringList names;
        for (int i = 0; i < 8; ++i) {
            QAccessibleInterface* tab = list->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->parent(), list);
            QCOMPARE(list->indexOfChild(tab), i);
            QCOMPARE(tab->state().selected, i == 0);
            names << tab->text(QAccessible::Name);
        }
        QCOMPARE(names, strip.captions());
        QCOMPARE(list->childAt(list->child(5)->rect().center().x(), list->child(5)->rect().center().y()),
                 list->child(5));

        // The action picks the tab as a click does: the page shows and the
        // preview is composed anew (the extra TOS lines go).
        const int rows = previewRows(f);
        f.model().txtTos100.setText("/roms/t");   // makes the slot the default
        f.model().txtTos100.setText("/roms/tos"); // each later change appends a TOS line
        f.model().txtTos100.setText("/roms/tos100.img");
        QVERIFY(previewRows(f) > rows + 1);
        list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.model().SSTab1.tab(), 3);
        QVERIFY(f.widget("opt1MB")->isVisible());
        QVERIFY(list->child(3)->state().selected && !list->child(0)->state().selected);
        QCOMPARE(previewRows(f), rows + 1); // the default TOS line, composed once

        // The focus on the strip is the focus on its current tab (the events
        // that announce it are seen on the accessibility bus, end to end).
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        strip.setFocus(Qt::TabFocusReason);
        QCOMPARE(list->focusChild(), list->child(3));
        QVERIFY(list->child(3)->state().focused);
    }

    // The preview's lines: focused only while the list has the focus, showing
    // only while its page is the current one; "Go !" moves the selection
    // without moving the focus.
    void previewLinesSayWhereTheFocusAndThePageAre() {
        test::WindowFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* list = f.widget<QListView>("lstINI");
        QAccessibleInterface* preview = of(list);
        QCOMPARE(preview->role(), QAccessible::List);
        QCOMPARE(preview->childCount(), previewRows(f));
        QAccessibleInterface* first = preview->child(0);
        QCOMPARE(first->role(), QAccessible::ListItem);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("; This PaCifiST ini was made with Fenwarde"));
        QCOMPARE(first->parent(), preview);
        QCOMPARE(preview->indexOfChild(first), 0);
        QVERIFY(!first->state().invisible);

        auto* go = f.widget("cmdGo");
        go->setFocus(Qt::TabFocusReason);
        f.model().lstINI.setListIndex(3); // as "Go !" walks the list
        f.model().lstINI.setListIndex(4);
        QTRY_VERIFY(preview->child(4)->state().selected);
        QVERIFY(!preview->child(3)->state().selected);
        for (int row = 0; row < preview->childCount(); ++row)
            QVERIFY2(!preview->child(row)->state().focused, qPrintable(QString::number(row)));
        QCOMPARE(preview->focusChild(), nullptr);
        QVERIFY(go->hasFocus());

        // With the focus in the list, its selected line is the focused one.
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(preview->child(4)->state().focused);
        QCOMPARE(preview->focusChild(), preview->child(4));
        QCOMPARE(f.model().lstINI.listIndex(), 4);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(f.model().lstINI.listIndex(), 5);
        QVERIFY(preview->child(5)->state().focused && !preview->child(4)->state().focused);
        go->setFocus(Qt::TabFocusReason);
        QVERIFY(!preview->child(5)->state().focused);
        QVERIFY(preview->child(5)->state().selected);

        // Another page: no line shows.
        f.clickTab(2);
        for (int row = 0; row < preview->childCount(); ++row)
            QVERIFY2(preview->child(row)->state().invisible, qPrintable(QString::number(row)));
        f.clickTab(0);
        QVERIFY(!preview->child(0)->state().invisible);
        // A line scrolled out of the list's view does not show either.
        QVERIFY(previewRows(f) > 30); // more than the list shows at once
        QVERIFY(preview->child(previewRows(f) - 1)->state().invisible);
    }

    // The number boxes beside the sliders are labelled by the slider's label,
    // as the slider is.
    void numberBoxesAreLabelledByTheirLabels() {
        test::WindowFixture f;
        for (const auto& [box, slider, label] :
             {std::tuple{"txtVol", "sldVol", "Volume:"}, std::tuple{"txtSens", "sldSens", "Sensitivity:"},
              std::tuple{"txtDelay", "sldDelay", "Delay:"}}) {
            for (const char* name : {box, slider}) {
                const auto labels = of(f.widget(name))->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                QCOMPARE(labels.first().first->role(), QAccessible::StaticText);
                QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromLatin1(label));
            }
            QCOMPARE(of(f.widget(box))->text(QAccessible::Name), QString::fromLatin1(label));
        }
    }
};

QTEST_MAIN(AccessibleWidgetsTest)
#include "AccessibleWidgetsTest.moc"
