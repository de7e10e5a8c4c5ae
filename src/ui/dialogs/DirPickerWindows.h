#pragma once

#include "app/DirectoryPicker.h"
#include "platform/PickerWindows.h"
#include "ui/dialogs/DirPickerWindow.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fw::ui {

// The Qt windows of the six directory pickers, made on the first showing of
// each. Must not outlive the pickers (the main form) it was given.
class DirPickerWindows : public platform::PickerWindows {
public:
    explicit DirPickerWindows(app::DirectoryPickers& pickers) : pickers_(pickers) {}
    ~DirPickerWindows() override;

    void show(const std::string& picker) override;
    void hide(const std::string& picker) override;

    // The window of that picker, or null while it has not been shown.
    DirPickerWindow* window(std::string_view picker) const;

private:
    app::DirectoryPickers& pickers_;
    std::map<std::string, std::unique_ptr<DirPickerWindow>, std::less<>> windows_;
    // The control that showed each picker: it gets the focus back when the picker goes.
    std::map<std::string, QPointer<QWidget>, std::less<>> openers_;
};

} // namespace fw::ui
