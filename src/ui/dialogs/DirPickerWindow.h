#pragma once

#include "app/DirectoryPicker.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace fw::ui {

// The window of one directory picker: borderless, fixed in size, not in the
// task bar and without an owner, so that the main window stays usable while
// it is shown. It mirrors its picker model and turns input into model calls.
class DirPickerWindow : public QWidget {
    Q_OBJECT
public:
    explicit DirPickerWindow(app::DirectoryPicker& picker);
    ~DirPickerWindow() override;

    // Places the window at the centre of the screen (done once, at creation).
    void centreOnScreen();
    // Shows the window as it was left, or brings it to the front.
    void present();

    app::DirectoryPicker& picker() { return picker_; }
    QComboBox* driveList() const { return driveList_; } // null without one
    QListWidget* dirList() const { return dirList_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    app::DirectoryPicker& picker_;
    app::DirectoryPicker::ObserverId observer_ = 0;
    QComboBox* driveList_ = nullptr;
    QListWidget* dirList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::size_t shownVersion_ = 0;
};

} // namespace fw::ui
