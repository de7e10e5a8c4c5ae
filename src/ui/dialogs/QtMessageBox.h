#pragma once

#include "platform/MessageBoxService.h"

class QWidget;

namespace fw::ui {

// A modal Qt message box over the main window: title "Fenwarde", OK only, no icon.
class QtMessageBox : public platform::MessageBoxService {
public:
    explicit QtMessageBox(QWidget* owner) : owner_(owner) {}
    void show(const std::string& text) override;

private:
    QWidget* owner_;
};

} // namespace fw::ui
