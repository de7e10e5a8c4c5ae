#pragma once

#include "Fakes.h"
#include "app/frmMain.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TabControlView.h"
#include "ui/widgets/MnemonicStyle.h"
#include "ui/widgets/TabStrip.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

namespace fw::test {

// The main window over a started form with fake services, as the program
// assembles it, shown offscreen.
struct WindowFixture {
    WindowFixture() : form(world.services()), window(form) {
        form.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The tests look at every page's widgets: the hidden pages are made now.
        window.buildAllPages();
    }

    template <typename W = QWidget> W* widget(const char* name) const {
        W* found = window.findChild<W*>(QString::fromLatin1(name));
        if (!found) qWarning("no widget %s", name);
        return found;
    }

    settings::LaunchSettings& model() { return form.settings(); }

    // Clicks a tab of the strip with the mouse.
    void clickTab(int tab) {
        auto& strip = window.tabs().strip();
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(tab).center());
    }

    FakeWorld world;
    app::frmMain form;
    ui::MainWindow window;
};

inline void useProgramStyle() { QApplication::setStyle(ui::programStyle()); }

} // namespace fw::test
