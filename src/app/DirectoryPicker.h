#pragma once

#include "forms/ObserverList.h"
#include "forms/TextBox.h"
#include "platform/Services.h"
#include "settings/LaunchSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw::app {

// The names of one directory picker form and of the main window's controls it
// serves. A picker without a drive list has an empty driveList.
struct PickerDesign {
    std::string_view name;      // the form, e.g. "frmDirHd1"
    std::string_view browse;    // its Browse button on the main window
    std::string_view box;       // the path box it fills
    std::string_view driveList; // "" when it has none
    std::string_view dirList;
    std::string_view okButton;
};

inline constexpr std::array<PickerDesign, 6> kPickerDesigns{{
    {"frmDirHd1", "cmdHD1", "txtHd1", "driveHD1", "DirHD1", "cmdOkHD1"},
    {"frmDirHd2", "Command4", "txtHd2", "driveHD2", "DirHD2", "cmdOkHD2"},
    {"frmDirHd3", "Command5", "txtHd3", "driveHD3", "DirHD3", "cmdOkHd3"},
    {"frmDirHd4", "Command6", "txtHd4", "driveHD4", "DirHD4", "cmdOkHd4"},
    {"frmDirPaCifiST", "Command14", "txtPaCifiST", "", "dirPaCifiST", "cmdOkHD1"},
    {"frmDirFenwarde", "Command15", "txtFenwarde", "", "dirFenwarde", "cmdOkHD1"},
}};

// One directory picker form: an optional drive list, a directory list and OK
// and Cancel. It keeps its own state while it exists and never reads the box
// it fills. Its window is shown and hidden through services.pickerWindows.
class DirectoryPicker {
public:
    struct Entry {
        std::string path;  // full path
        std::string label; // the root itself, or the directory's own name
        int depth = 0;     // 0 for the root; subdirectories lie one below the current directory
        bool open = false; // an ancestor or the current directory itself
    };
    using Observer = forms::ObserverList<>::Observer;
    using ObserverId = forms::ObserverList<>::Id;

    // Creating a picker loads it: the drive list at the drive that holds the
    // working directory, the directory list at the working directory.
    DirectoryPicker(const PickerDesign& design, forms::TextBox& box, const platform::Services& services);
    DirectoryPicker(const DirectoryPicker&) = delete;
    DirectoryPicker& operator=(const DirectoryPicker&) = delete;

    const PickerDesign& design() const { return design_; }
    std::string name() const { return std::string(design_.name); }
    bool hasDriveList() const { return !design_.driveList.empty(); }

    // Drive list (empty without one); driveIndex() is -1 when no drive is selected.
    const std::vector<platform::Drive>& drives() const { return drives_; }
    int driveIndex() const { return driveIndex_; }
    // The user selects a drive: runs the drive list's change action, which
    // sends the directory list to that drive's current directory. A drive that
    // cannot be read is refused with a message: both lists stay where they were.
    void selectDrive(int index);
    // The drive list's change action: false when the drive cannot be read.
    bool drive_Change();

    // Directory list: the ancestors of the current directory, the directory
    // itself, then its subdirectories.
    const std::string& path() const { return path_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int currentEntry() const { return currentEntry_; }
    // Goes up whenever entries() is rebuilt, so a view can tell a new
    // listing from a moved highlight.
    std::size_t entriesVersion() const { return entriesVersion_; }
    // The highlighted entry. Highlighting alone changes no directory.
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    // Double-click or Enter on an entry: it becomes the current directory.
    bool openEntry(int index);
    // Sends the list to a directory; false, with a message and nothing
    // changed, when it cannot be read.
    bool setPath(const std::string& path);

    // Shows the window (Browse button); OK writes the current directory into
    // the box and hides it; Cancel only hides it.
    void show();
    void cmdOk_Click();
    void cmdCancel_Click();

    // Observers are told after every change of the drive or directory list.
    ObserverId subscribe(Observer observer) { return observers_.subscribe(std::move(observer)); }
    void unsubscribe(ObserverId id) { observers_.unsubscribe(id); }

private:
    // Shows the folder `target`; when it cannot be used, says so (a read
    // failure after `cannotRead`) and shows what was there before.
    bool enter(const std::string& target, const std::string& cannotRead);
    bool readDirectory(const std::string& path, std::vector<std::string>& names, std::string& reason);
    bool refuseUnusableName(const std::string& path);
    void showEntries(std::string path, std::vector<std::string> names);
    void notify() { observers_.notify(); }
    platform::PathStyle style() const;

    PickerDesign design_;
    forms::TextBox& box_;
    const platform::Services& services_;
    std::vector<platform::Drive> drives_;
    int driveIndex_ = -1;
    std::string path_;
    std::vector<Entry> entries_;
    int currentEntry_ = -1;
    std::size_t entriesVersion_ = 0;
    int listIndex_ = -1;
    forms::ObserverList<> observers_;
};

// The six pickers of the main window. Each one is created by the first click
// on its Browse button and lives as long as the main window.
class DirectoryPickers {
public:
    DirectoryPickers(settings::LaunchSettings& settings, const platform::Services& services)
        : s_(settings), services_(services) {}

    // Makes the six Browse buttons run their actions.
    void bind();

    void cmdHD1_Click() { browse(0); }
    void Command4_Click() { browse(1); }
    void Command5_Click() { browse(2); }
    void Command6_Click() { browse(3); }
    void Command14_Click() { browse(4); }
    void Command15_Click() { browse(5); }

    // The picker of that name, or null while it has not been created.
    DirectoryPicker* find(std::string_view name) const;

private:
    void browse(std::size_t index);

    settings::LaunchSettings& s_;
    const platform::Services& services_;
    std::array<std::unique_ptr<DirectoryPicker>, kPickerDesigns.size()> pickers_;
};

} // namespace fw::app
