#pragma once

#include "ui/dialogs/RunSettingsDialog.h"

#include <QWidget>

#include <string_view>
#include <vector>

namespace fw::app {
class frmMain;
}

namespace fw::ui {

class DropTarget;
class PathMarkers;
class TabControlView;

// The main window: the tab control with every control of the launch
// settings, built from the layout tables and bound to the form's controls.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `firstPageNow` false: the first page too is made when the window is
    // first shown (a start that opens on the library window).
    explicit MainWindow(app::frmMain& form, QWidget* parent = nullptr, bool firstPageNow = true);

    TabControlView& tabs() const { return *tabs_; }
    // The widget of a control or decoration, by its name; nullptr if none.
    QWidget* item(std::string_view name) const;

    // The first page is built with the window, each other one when it is
    // first shown: many sessions never open some tabs, and their widgets
    // would cost memory at every start. The form holds every value, so a page
    // made late shows the model as it is then.
    bool allPagesBuilt() const;
    void buildAllPages();

    PathMarkers& markers() const { return *markers_; }
    // Makes the shown page first when it is not made yet.
    void setVisible(bool visible) override;

signals:
    // The user closed the window (close box, system menu, Alt+F4).
    void closed();
    // Ctrl+L: the user asks for the library window.
    void libraryWanted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the run settings dialog shows of the run: the same plan that --print-run prints.
    RunPreview runPreview();

    void buildPage(int tab);

    app::frmMain& form_;
    TabControlView* tabs_;
    PathMarkers* markers_;
    DropTarget* drops_;
    std::vector<bool> built_;
};

} // namespace fw::ui
