#pragma once

#include <QWidget>

#include <string_view>

namespace fw::app {
class frmMain;
}

namespace fw::ui {

class TabControlView;

// The main window: the tab control with every control of the launch
// settings, built from the layout tables and bound to the form's controls.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(app::frmMain& form, QWidget* parent = nullptr);

    TabControlView& tabs() const { return *tabs_; }
    // The widget of a control or decoration, by its name; nullptr if none.
    QWidget* item(std::string_view name) const;

signals:
    // The user closed the window (close box, system menu, Alt+F4).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPage(int tab, app::frmMain& form);

    TabControlView* tabs_;
};

} // namespace fw::ui
