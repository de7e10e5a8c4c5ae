// What the window draws to show its state: the selected tab and a selected
// push-style option stand out by at least 3:1 from the others, in a light
// and in a dark palette; a check box at its value 2 reads as partly on; the
// focus has a ring 2 pixels wide at 3:1 against the orange; the last path
// box is drawn whole above the frame below it.
#include "WindowFixture.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/ToggleButton.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace fw;

namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(QColor c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The largest contrast between the two images at the same place, over a rectangle.
double strongestDifference(const QImage& a, const QImage& b, QRect where) {
    double best = 1;
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            best = std::max(best, contrast(a.pixelColor(x, y), b.pixelColor(x, y)));
    return best;
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    return dark;
}

} // namespace

class VisibleStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useProgramStyle(); }

    void selectedTabAndOptionStandOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void selectedTabAndOptionStandOut() {
        QFETCH(bool, dark);
        const QPalette saved = QApplication::palette();
        if (dark) QApplication::setPalette(darkPalette());
        {
            test::WindowFixture f;
            // Tab 2 against tab 1 of the same row, place for place.
            f.model().SSTab1.setTab(2);
            auto& strip = f.window.tabs().strip();
            const QImage tabs = strip.grab().toImage();
            const QRect selected = strip.tabRect(2), other = strip.tabRect(1);
            const QImage a = tabs.copy(selected), b = tabs.copy(other.adjusted(0, 0, 0, 0));
            QVERIFY2(strongestDifference(
                         a, b, QRect(QPoint(8, 0), QSize(std::min(a.width(), b.width()) - 16, 6))) >= 3,
                     "the selected tab's cue");

            // "Colour" (selected) against "Monochrome"; "1 MB" against "2 MB".
            for (const auto& [on, off] :
                 {std::pair{"optColour", "optMonochrome"}, std::pair{"opt1MB", "opt2MB"}}) {
                f.model().SSTab1.setTab(on[3] == '1' ? 3 : 2);
                auto* selectedButton = f.widget<ui::ToggleButton>(on);
                auto* plain = f.widget<ui::ToggleButton>(off);
                QVERIFY(selectedButton->isChecked() && !plain->isChecked());
                const QImage x = selectedButton->grab().toImage(), y = plain->grab().toImage();
                QVERIFY2(strongestDifference(x, y, selectedButton->markRect()) >= 3, on);
            }
        }
        QApplication::setPalette(saved);
    }

    void aPushCheckBoxAtTwoReadsAsPartlyOn() {
        test::WindowFixture f;
        f.model().SSTab1.setTab(3);
        auto* samples = f.widget<ui::ToggleButton>("chkSamples");
        const QImage off = samples->grab().toImage();
        f.model().chkSamples.setValue(1);
        const QImage on = samples->grab().toImage();
        f.model().chkSamples.setValue(2);
        QVERIFY(samples->isMixed());
        QVERIFY(samples->isEnabled());
        const QImage mixed = samples->grab().toImage();
        const QRect mark = samples->markRect();
        // Its mark differs from both off and on; its text is drawn as when off.
        QVERIFY(strongestDifference(mixed, off, mark) >= 3);
        QVERIFY(strongestDifference(mixed, on, mark) >= 3);
        const QRect text = samples->rect().adjusted(samples->width() / 3, 4, -samples->width() / 3, -4);
        const QColor ink = QApplication::palette().color(QPalette::ButtonText);
        const auto darkest = [&](const QImage& image) {
            double best = 1;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    best = std::max(best, contrast(image.pixelColor(x, y), image.pixelColor(text.topLeft())));
            return best;
        };
        QVERIFY2(darkest(mixed) >= 0.8 * darkest(off), "the text looks greyed");
        QCOMPARE(samples->palette().color(QPalette::ButtonText), ink);
    }

    void theFocusHasARingTwoPixelsWide() {
        test::WindowFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.model().SSTab1.setTab(5);
        auto* check = f.widget("chkAutorun"); // on the orange of its frame
        auto* ring = f.window.findChild<ui::FocusRing*>();
        QVERIFY(ring);
        const QRect place(check->mapTo(&f.window, QPoint(0, 0)), check->size());
        f.widget("chkMaxSpeed")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!ring->ringRect().isEmpty() && ring->ringRect() != place);
        const QImage before = f.window.grab().toImage();
        check->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(ring->ringRect(), place);
        const QImage shot = f.window.grab().toImage();
        const QColor orange(255, 198, 0);
        // Two pixels deep on every side, each at 3:1 or more against the orange.
        for (int inset = 0; inset < 2; ++inset) {
            for (const QPoint at : {QPoint(place.left() + inset, place.center().y()),
                                    QPoint(place.right() - inset, place.center().y()),
                                    QPoint(place.center().x(), place.top() + inset),
                                    QPoint(place.center().x(), place.bottom() - inset)}) {
                QVERIFY(contrast(shot.pixelColor(at), orange) >= 3);
                QVERIFY(contrast(shot.pixelColor(at), before.pixelColor(at)) >= 3);
            }
        }
        // Leaving the window active takes the ring away.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(ring->ringRect().isEmpty());
    }

    void theFenwardeBoxIsDrawnWholeAboveTheDefaultTosFrame() {
        test::WindowFixture f;
        f.model().SSTab1.setTab(1);
        auto* box = f.widget<QLineEdit>("txtFenwarde");
        auto* frame = f.widget("frmTos");
        const QRect boxPlace(box->mapTo(&f.window, QPoint(0, 0)), box->size());
        const QRect framePlace(frame->mapTo(&f.window, QPoint(0, 0)), frame->size());
        QVERIFY(boxPlace.intersects(framePlace)); // the rectangles overlap by 3 pixels
        const QImage window = f.window.grab().toImage();
        const QImage own = box->grab().toImage();
        for (int y = framePlace.top(); y <= boxPlace.bottom(); ++y)
            for (int x = boxPlace.left() + 3; x < boxPlace.right() - 3; x += 7)
                QCOMPARE(window.pixelColor(x, y), own.pixelColor(x - boxPlace.left(), y - boxPlace.top()));
    }
};

QTEST_MAIN(VisibleStateTest)
#include "VisibleStateTest.moc"
