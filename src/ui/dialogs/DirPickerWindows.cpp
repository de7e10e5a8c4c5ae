/*
 * Makes a picker's window on its first showing and keeps it for later ones. Showing also notes in
 * `openers_` which control had the focus, and hiding hands the focus back to it through
 * FocusReturn. A picker name that is not known has no effect in either.
 */
#include "ui/dialogs/DirPickerWindows.h"

#include "ui/dialogs/FocusReturn.h"

#include <QApplication>
#include <QTimer>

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
    QWidget* opener = QApplication::focusWidget();
    // Showing a picker again from inside its own window keeps the earlier opener; the picker would
    // otherwise become its own return target.
    if (opener && opener->window() != it->second.get()) openers_[picker] = opener;
    it->second->present();
}

void DirPickerWindows::hide(const std::string& picker) {
    auto* window = this->window(picker);
    if (!window) return;
    // Closed with its own buttons, it hands the focus back; hidden while the
    // user works elsewhere, it leaves the focus where it is.
    const bool hadFocus = window->isActiveWindow();
    window->hide();
    const auto opener = openers_.find(picker);
    if (hadFocus && opener != openers_.end() && opener->second) {
        FocusReturn::restore(opener->second);
        // A second try once pending events have run; the QPointer covers an opener destroyed
        // meanwhile.
        QTimer::singleShot(0, opener->second.data(), [target = opener->second] {
            if (target && QApplication::activeWindow() != target->window()) FocusReturn::restore(target);
        });
    }
}

DirPickerWindow* DirPickerWindows::window(std::string_view picker) const {
    const auto it = windows_.find(picker);
    return it == windows_.end() ? nullptr : it->second.get();
}

} // namespace fw::ui
