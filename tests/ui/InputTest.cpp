// Real widgets driven by key and mouse events as a user drives them, and the
// rules of the form answering through the widgets.
#include "WindowFixture.h"
#include "ui/widgets/ToggleButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>

using namespace fw;

namespace {

// Reads the rows from the view's model, not from the screen, so it also works while a tab without
// the preview is shown.
QStringList previewOf(QListView* view) {
    QStringList lines;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        lines << view->model()->index(row, 0).data().toString();
    return lines;
}

// Asks the style where it draws the handle, so that a press there grabs the thumb. The option is
// filled by hand because QSlider's own initStyleOption is protected. The result holds for the
// present position only and must be fetched anew after the slider moves.
QPoint handleCentre(QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    // The style works out the handle's place from the range and this position; with a default
    // range the point would miss the thumb.
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_All;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// Press and release at the centre, without modifiers. The callers see to it that the widget's tab
// is the current one first.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

} // namespace

// Each test builds its own WindowFixture, so settings, messages and written files do not carry
// over from one test to the next.
class InputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    // Every command button of the window: Enter and keypad Enter press the
    // focused button as Space does; a held Enter's repeats do not press again.
    void enterPressesEveryFocusedCommandButton() {
        test::WindowFixture f;
        // Keyboard focus belongs to the active window, so the test waits for the activation before
        // it gives the focus to a button.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Each button with the tab it lies on. The tab is shown first, because a button on a
        // hidden page cannot take the focus.
        const std::pair<int, const char*> buttons[] = {
            {0, "cmdLoad"},      {0, "cmdSave"},   {0, "cmdGo"},     {1, "cmdDisketteA"},
            {1, "cmdDisketteB"}, {1, "cmdHD1"},    {1, "Command4"},  {1, "Command5"},
            {1, "Command6"},     {1, "Command7"},  {1, "Command8"},  {1, "Command9"},
            {1, "Command10"},    {1, "Command11"}, {1, "Command14"}, {1, "Command15"},
        };
        for (const auto& [tab, name] : buttons) {
            f.model().SSTab1.setTab(tab);
            auto* button = f.widget<QPushButton>(name);
            QVERIFY(button);
            // A new spy for each button, so the counts below run 1, 2, 3 from zero every time.
            QSignalSpy pressed(button, &QAbstractButton::clicked);
            // Activation and focus are set anew before each key, so whatever the previous press
            // did to them does not matter. A QVERIFY that fails in here returns from the lambda
            // only.
            const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
                f.window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f.window));
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, key, modifiers);
            };
            press(Qt::Key_Return);
            // Polled for up to two seconds, so the click may also arrive after the key event has
            // returned.
            QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 2000);
            press(Qt::Key_Enter, Qt::KeypadModifier);
            QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 2, 2000);
            press(Qt::Key_Space);
            QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 3, 2000);
            button->setFocus(Qt::TabFocusReason);
            // The last argument marks the event as an auto-repeat. It is built by hand because
            // keyClick sends a fresh press and release.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(button, &repeat);
            // An absent click gives nothing to poll for. The wait leaves time for a late one, and
            // the count must still be 3 from the presses before.
            QTest::qWait(150);
            QVERIFY2(pressed.count() == 3, name);
        }
    }

    void typingAfterTheZeroInTheVolumeBoxMovesTheSlider() {
        test::WindowFixture f;
        f.clickTab(3);
        auto* box = f.widget<QLineEdit>("txtVol");
        auto* slider = f.widget<QSlider>("sldVol");
        QVERIFY(box->isVisible());
        // Slider at its start, the box showing 0.
        QTest::keyClick(slider, Qt::Key_Home);
        // The volume starts at 255, so Home really moves the slider, and that change writes the 0
        // into the box.
        QCOMPARE(f.model().sldVol.value(), 0);
        QCOMPARE(box->text(), QStringLiteral("0"));

        click(box);
        // The cursor goes behind the 0, so typing 7 makes "07". That reads as 7, the slider moves
        // from 0 to 7, and its change writes "7" back into the box.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(f.model().sldVol.value(), 7);
        QCOMPARE(slider->value(), 7);
        QCOMPARE(box->text(), QStringLiteral("7")); // "07" rewritten by the slider
        QCOMPARE(f.model().txtVol.text(), std::string("7"));

        // With the slider at 7 already, "07" stays as typed.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("0"));
        QCOMPARE(box->text(), QStringLiteral("07"));
        QCOMPARE(slider->value(), 7);
        // Each character is one change: "3" in front makes 307, out of range, and the slider stays.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("3"));
        QCOMPARE(box->text(), QStringLiteral("307"));
        QCOMPARE(slider->value(), 7);
    }

    void usePcDriveAGreysTheDiskABoxAndItsBrowseButton() {
        test::WindowFixture f;
        f.clickTab(1);
        auto* path = f.widget<QLineEdit>("txtDisketteA");
        auto* browse = f.widget("cmdDisketteA");
        auto* check = f.widget<QCheckBox>("chkSTdisk");
        click(path);
        // A path is typed first so that there is something for the tick to clear.
        QTest::keyClicks(path, QStringLiteral("/disks/game.st"));
        QCOMPARE(f.model().txtDisketteA.text(), std::string("/disks/game.st"));

        click(check);
        QVERIFY(check->isChecked());
        QCOMPARE(f.model().chkSTdisk.value(), 1);
        QVERIFY(!path->isEnabled());
        QVERIFY(!browse->isEnabled());
        // Ticking does more than grey the box: it removes the path, which is why unticking later
        // brings back an empty box.
        QVERIFY(path->text().isEmpty());

        QTest::keyClick(check, Qt::Key_Space); // the keyboard unticks it
        QVERIFY(!check->isChecked());
        QVERIFY(path->isEnabled());
        QVERIFY(browse->isEnabled());
        QVERIFY(path->text().isEmpty()); // the path stays gone
    }

    void checkBoxesShowTheGreyedValueAndClicksToggleBetweenOffAndOn() {
        test::WindowFixture f;
        f.clickTab(4);
        auto* serial = f.widget<QCheckBox>("chkSerial");
        // The value 2 is set through the model because clicks only give 0 and 1. The widget shows
        // it as partially checked.
        f.model().chkSerial.setValue(2); // as a load leaves it
        QCOMPARE(serial->checkState(), Qt::PartiallyChecked);
        // From 2 a click leads to 0 and not to 1; the clicks here run through 2, 0, 1, 0. Qt's own
        // tristate cycle would differ.
        click(serial);
        QCOMPARE(f.model().chkSerial.value(), 0);
        QCOMPARE(serial->checkState(), Qt::Unchecked);
        click(serial);
        QCOMPARE(f.model().chkSerial.value(), 1);
        QCOMPARE(serial->checkState(), Qt::Checked);
        click(serial);
        QCOMPARE(f.model().chkSerial.value(), 0); // never 2 by a click

        // A push-button check box stays pressed while on.
        f.clickTab(3);
        auto* samples = f.widget<QPushButton>("chkSamples");
        click(samples);
        QVERIFY(samples->isChecked());
        QCOMPARE(f.model().chkSamples.value(), 1);
        click(samples);
        QVERIFY(!samples->isChecked());
        QCOMPARE(f.model().chkSamples.value(), 0);
        f.model().chkSamples.setValue(2); // partly on, and its text as enabled as ever
        // The button is a ToggleButton, which shows the value 2 as its mixed state; a plain
        // QPushButton only knows pressed and not pressed.
        QVERIFY(qobject_cast<ui::ToggleButton*>(samples)->isMixed());
        QVERIFY(samples->isEnabled());
        QCOMPARE(samples->palette().color(QPalette::Active, QPalette::ButtonText),
                 QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        // As with the ordinary check box, a click on the mixed state leads to 0, and the button
        // comes up.
        click(samples);
        QVERIFY(!qobject_cast<ui::ToggleButton*>(samples)->isMixed());
        QCOMPARE(f.model().chkSamples.value(), 0);
        QVERIFY(!samples->isChecked());
    }

    void optionButtonsFollowTheirGroupAndTheRules() {
        test::WindowFixture f;
        f.clickTab(2);
        auto* screen = f.widget<QPushButton>("optScreenMode");
        auto* line = f.widget<QPushButton>("optLineMode");
        click(screen); // already selected: stays selected
        QVERIFY(screen->isChecked());
        QVERIFY(f.model().optScreenMode.value());
        // Selecting one button releases the other of its group, in the widgets as in the model.
        click(line);
        QVERIFY(line->isChecked());
        QVERIFY(!screen->isChecked());

        // The colour rule greys truecolor with Monochrome and turns it on with Colour.
        click(f.widget("optMonochrome"));
        QVERIFY(!f.widget("chkTruecolor")->isEnabled());
        click(f.widget("optColour"));
        QVERIFY(f.widget("chkTruecolor")->isEnabled());
        // At the start Colour is selected while truecolor is unticked, so the tick seen here comes
        // from the click on Colour.
        QVERIFY(f.widget<QCheckBox>("chkTruecolor")->isChecked());

        // With the internal mouse off, a COM button does not stay selected.
        f.clickTab(4);
        auto* com1 = f.widget<QRadioButton>("optCom1");
        click(com1);
        QVERIFY(!com1->isChecked());
        // Turning the mouse on selects COM 1 by itself; no second click on com1 is made. From then
        // on the COM buttons select as usual.
        click(f.widget("chkIntMouse"));
        QVERIFY(com1->isChecked());
        click(f.widget("optCom2"));
        QVERIFY(f.widget<QRadioButton>("optCom2")->isChecked());
        QVERIFY(!com1->isChecked());
    }

    void arrowKeysSelectTheNextOptionOfTheGroup() {
        test::WindowFixture f;
        f.clickTab(3);
        auto* oneMB = f.widget("opt1MB");
        oneMB->setFocus();
        // An arrow key selects and moves the focus in one step, so the model's value and the focus
        // widget are both checked.
        QTest::keyClick(oneMB, Qt::Key_Right);
        QVERIFY(f.model().opt2MB.value());
        QCOMPARE(QApplication::focusWidget(), f.widget("opt2MB"));
        QTest::keyClick(f.widget("opt2MB"), Qt::Key_Up);
        QVERIFY(f.model().opt1MB.value());
        // Left from the first member, 1 MB, goes to the last one, 14 MB.
        QTest::keyClick(oneMB, Qt::Key_Left); // wraps round to the last member
        QVERIFY(f.model().opt14MB.value());
        QCOMPARE(QApplication::focusWidget(), f.widget("opt14MB"));

        // The rules run as for a click: with the mouse driver off, COM 2 does not stay selected.
        f.clickTab(4);
        auto* com1 = f.widget("optCom1");
        com1->setFocus();
        QTest::keyClick(com1, Qt::Key_Down);
        QVERIFY(!f.model().optCom2.value());
        click(f.widget("chkIntMouse"));
        QVERIFY(f.model().optCom1.value());
        // The click on the check box came in between, so the focus is put back on COM 1 before the
        // next arrow key.
        com1->setFocus();
        QTest::keyClick(com1, Qt::Key_Down);
        QVERIFY(f.model().optCom2.value());
        QVERIFY(!f.model().optCom1.value());

        // Disabled default-TOS buttons are passed over.
        f.clickTab(1);
        // A default-TOS button is disabled while its path box is empty. Filling the boxes for 1.00
        // and 1.62 enables those two, with 1.02 and 1.04 still disabled between them.
        auto* tos100 = f.widget<QLineEdit>("txtTos100");
        click(tos100);
        QTest::keyClicks(tos100, QStringLiteral("a.img"));
        auto* tos162 = f.widget<QLineEdit>("txtTos162");
        click(tos162);
        QTest::keyClicks(tos162, QStringLiteral("b.img"));
        f.model().optDTos100.setValue(true);
        f.widget("optDTos100")->setFocus();
        // One Down from 1.00 has to land on 1.62, past the two disabled buttons.
        QTest::keyClick(f.widget("optDTos100"), Qt::Key_Down);
        QVERIFY(f.model().optDTos162.value());
        QCOMPARE(QApplication::focusWidget(), f.widget("optDTos162"));
    }

    void draggingTheRefreshSliderUpdatesTheLabelDuringTheDrag() {
        test::WindowFixture f;
        f.clickTab(2);
        auto* slider = f.widget<QSlider>("sldFrame");
        auto* label = f.widget<QLabel>("lblFrame");
        // Counted around the slider's own actions: a drag is scrolls, then one change.
        int changes = 0, scrolls = 0;
        // The wrappers take the place of the form's own actions, so they must still call the
        // rules; otherwise the label would not follow the slider and the comparisons during the
        // drag would fail.
        f.model().sldFrame.setChangeAction([&] {
            ++changes;
            f.form.rules().sldFrame_Change();
        });
        f.model().sldFrame.setScrollAction([&] {
            ++scrolls;
            f.form.rules().sldFrame_Scroll();
        });
        const QPoint start = handleCentre(slider);
        // The press has to hit the handle. Beside it, it would step or jump the slider and start
        // no drag.
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        QVERIFY(f.model().sldFrame.dragging());
        int seen = 1;
        // The mouse goes right in steps of four pixels. After each step the model is still
        // dragging, and label, widget and model have to agree on the value.
        for (int x = start.x() + 4; x < slider->width(); x += 4) {
            QTest::mouseMove(slider, QPoint(x, start.y()));
            QVERIFY(f.model().sldFrame.dragging());
            QCOMPARE(label->text(), QString::number(f.model().sldFrame.value()));
            QCOMPARE(slider->value(), f.model().sldFrame.value());
            seen = std::max(seen, f.model().sldFrame.value());
        }
        QCOMPARE(seen, 10); // the thumb went all the way, the label with it
        // The way from 1 to 10 has nine steps, each of them at least one scroll.
        QVERIFY(scrolls >= 9);
        // Still zero: the change is held back until the button is released, and then comes exactly
        // once.
        QCOMPARE(changes, 0);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, start.y()));
        QCOMPARE(changes, 1);
        QVERIFY(!f.model().sldFrame.dragging());
        QCOMPARE(f.model().sldFrame.value(), 10);
        QCOMPARE(label->text(), QStringLiteral("10"));

        // The keyboard changes the value in steps.
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(label->text(), QStringLiteral("9"));
        // A page step is 2 here, so 9 becomes 7. The release, the Left key and this key make the
        // three changes counted below.
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(label->text(), QStringLiteral("7"));
        QCOMPARE(changes, 3);
    }

    void everyTabSwitchRecomposesThePreview() {
        test::WindowFixture f;
        auto* preview = f.widget<QListView>("lstINI");
        f.clickTab(1);
        auto* tos = f.widget<QLineEdit>("txtTos100");
        click(tos);
        QTest::keyClicks(tos, QStringLiteral("abc"));
        // From the second character on, each keystroke appends its block.
        QCOMPARE(previewOf(preview).mid(45), QStringList({"Tos = ab", "Tos = abc"}));

        // Typing a character over the same one is an edit too: one more block.
        QTest::keyClick(tos, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(tos, QStringLiteral("c"));
        QCOMPARE(tos->text(), QStringLiteral("abc"));
        QCOMPARE(previewOf(preview).mid(45), QStringList({"Tos = ab", "Tos = abc", "Tos = abc"}));

        f.clickTab(2); // neither tab shows the preview
        // The switch composes the list afresh: of the 48 lines, 45 and three appended ones, 46
        // remain, the last with the final path.
        QCOMPARE(previewOf(preview).size(), 46);
        QCOMPARE(previewOf(preview).last(), QStringLiteral("Tos = abc"));

        click(f.widget("optMonochrome"));
        // The click alone leaves the preview as it was; the next tab switch brings the new value.
        // Whole lines are compared, so the trailing space after "No" counts.
        QVERIFY(previewOf(preview).contains(QStringLiteral("Monochrome = No ")));
        f.clickTab(3);
        QVERIFY(previewOf(preview).contains(QStringLiteral("Monochrome = Yes")));
        QCOMPARE(f.model().SSTab1.tab(), 3);

        // The keyboard on the tab strip switches too.
        auto& strip = f.window.tabs().strip();
        strip.setFocus();
        QTest::keyClick(&strip, Qt::Key_Left);
        QCOMPARE(f.model().SSTab1.tab(), 2);
        QTest::keyClick(&strip, Qt::Key_Up); // no row above: stays
        QCOMPARE(f.model().SSTab1.tab(), 2);
        QTest::keyClick(&strip, Qt::Key_Down);
        // The strip has two rows of four tabs, so Down goes from tab 2 to the one below it, 2 + 4
        // = 6.
        QCOMPARE(f.model().SSTab1.tab(), 6);
        QVERIFY(f.widget("sldDelay")->isVisible());
        QVERIFY(!f.widget("sldFrame")->isVisible());

        // Ctrl+Tab and Ctrl+Page Up from a control of the page.
        f.widget("sldDelay")->setFocus();
        // Tabs switched with Ctrl run through all eight and wrap: 6 to 7, then 7 to 0, and back
        // from 0 to 7.
        QTest::keyClick(f.widget("sldDelay"), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.model().SSTab1.tab(), 7);
        // The key goes to whatever has the focus now, since sldDelay is on a page that is no
        // longer shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f.model().SSTab1.tab(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f.model().SSTab1.tab(), 7);
    }

    void goWritesThePreview() {
        test::WindowFixture f;
        f.clickTab(1);
        auto* dir = f.widget<QLineEdit>("txtPaCifiST");
        click(dir);
        QTest::keyClicks(dir, QStringLiteral("/opt/pacifist"));
        f.clickTab(5);
        click(f.widget("chkMaxSpeed"));
        f.clickTab(0);
        const QStringList shown = previewOf(f.widget<QListView>("lstINI"));
        // Still 45 lines: neither the folder nor the maximum speed adds a line. The folder shows
        // up in the paths below, the speed as an argument of the started program.
        QCOMPARE(shown.size(), 45);

        click(f.widget("cmdGo"));
        QVERIFY(f.world.messageBox.shown.empty());
        QCOMPARE(f.world.files.files.size(), std::size_t(1));
        // The only entry in the fake world's files, so its first element is the ini file; it lies
        // in the folder typed above.
        const auto& [path, text] = *f.world.files.files.begin();
        QCOMPARE(QString::fromStdString(path), QStringLiteral("/opt/pacifist/Pacifist.ini"));
        // Each line ends in CR LF, the last one too. join only puts the separator between lines,
        // hence the one added at the end.
        QCOMPARE(QString::fromStdString(text), shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QCOMPARE(f.world.processes.started.size(), std::size_t(1));
        QCOMPARE(f.world.processes.started[0].program, std::string("/opt/pacifist/pacifist.exe"));
        QCOMPARE(f.world.processes.started[0].arguments, std::vector<std::string>({"/maxspeed"}));
        // The selection went through the list and rests on its last line;
        // the list, which has not the focus, has no current line.
        auto* list = f.widget<QListView>("lstINI");
        QCOMPARE(f.model().lstINI.listIndex(), 44);
        // value(0) gives an invalid index with row -1 while nothing is selected, so the polling
        // can go on without reading past an empty list.
        QTRY_COMPARE(list->selectionModel()->selectedRows().value(0).row(), 44);
        QVERIFY(!list->currentIndex().isValid());
    }

    void goWithoutTheEmulatorDirectoryAsksForIt() {
        // A new fixture has no PaCifiST folder set, so Go stops at the message: no ini file is
        // written and no program is started.
        test::WindowFixture f;
        click(f.widget("cmdGo"));
        QCOMPARE(f.world.messageBox.shown,
                 std::vector<std::string>({"Please set the loactions first !\nSet the PaCifiST folder, the folder "
                                           "that holds pacifist.exe, on the Locations tab."}));
        QVERIFY(f.world.files.files.empty());
        QVERIFY(f.world.processes.started.empty());
    }

    void saveAndLoadThroughTheirButtons() {
        test::WindowFixture f;
        f.clickTab(1);
        auto* own = f.widget<QLineEdit>("txtFenwarde");
        click(own);
        QTest::keyClicks(own, QStringLiteral("/home/me/fenwarde"));
        f.clickTab(6);
        click(f.widget("chkLED"));
        f.clickTab(0);
        // The file dialog's answer is laid down before the click, because the click runs the whole
        // save, dialog included.
        f.world.CD2.answer(std::string("/home/me/fenwarde/mine.fwc"));
        click(f.widget("cmdSave"));
        QVERIFY(f.world.messageBox.shown.empty());
        QCOMPARE(f.world.files.files.count("/home/me/fenwarde/mine.fwc"), std::size_t(1));
        // The box shows the file name alone, without the folder.
        QCOMPARE(f.widget<QLineEdit>("txtLoad")->text(), QStringLiteral("mine.fwc"));

        // Change the setting, then load it back: the widget shows the loaded value.
        f.clickTab(6);
        click(f.widget("chkLED"));
        QVERIFY(!f.widget<QCheckBox>("chkLED")->isChecked());
        f.clickTab(0);
        auto* title = f.widget<QLineEdit>("txtLoad");
        click(title);
        // The title is emptied so that the "mine.fwc" seen after the load can only come from the
        // load.
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(title, Qt::Key_Backspace);
        QCOMPARE(f.model().txtLoad.text(), std::string());
        f.world.CD2.answer(std::string("/home/me/fenwarde/mine.fwc"));
        click(f.widget("cmdLoad"));
        QVERIFY(f.world.messageBox.shown.empty());
        QVERIFY(f.widget<QCheckBox>("chkLED")->isChecked());
        QCOMPARE(f.widget<QLineEdit>("txtLoad")->text(), QStringLiteral("mine.fwc"));
        // No tab switch follows the load, so the load itself has to bring the preview up to date.
        QVERIFY(previewOf(f.widget<QListView>("lstINI")).contains(QStringLiteral("Leds = Yes")));

        // Cancel changes nothing.
        f.world.CD2.answer(std::nullopt);
        // An answer of nullopt stands for Cancel. The box is still ticked from the load before, so
        // a lost setting would show.
        click(f.widget("cmdLoad"));
        QVERIFY(f.widget<QCheckBox>("chkLED")->isChecked());
    }

    void closingTheWindowSaysSo() {
        test::WindowFixture f;
        int closed = 0;
        // The counter checks that closing sends the signal exactly once, neither missing nor
        // doubled.
        QObject::connect(&f.window, &ui::MainWindow::closed, [&] { ++closed; });
        f.window.close();
        QCOMPARE(closed, 1);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(InputTest)
#include "InputTest.moc"
