#include "ui/dialogs/DirPickerWindows.h"

namespace fw::ui {

DirPickerWindows::~DirPickerWindows() = default;

void DirPickerWindows::show(const std::string& picker) {
    auto it = windows_.find(picker);
    if (it == windows_.end()) {
        app::DirectoryPicker* model = pickers_.find(picker);
        if (!model) return;
        auto window = std::make_unique<DirPickerWindow>(*model);
        window->centreOnScreen();
        it = windows_.emplace(picker, std::move(window)).first;
    }
    it->second->present();
}

void DirPickerWindows::hide(const std::string& picker) {
    if (auto* window = this->window(picker)) window->hide();
}

DirPickerWindow* DirPickerWindows::window(std::string_view picker) const {
    const auto it = windows_.find(picker);
    return it == windows_.end() ? nullptr : it->second.get();
}

} // namespace fw::ui
