/*
 * Lets the user walk through folders in a small window and puts the chosen path into a text box of
 * the main window. A Browse click reaches DirectoryPickers::browse(), which creates the picker on
 * first use and shows it. Moves by drive, entry or path all end in enter(), which reads the target
 * before showEntries() replaces the list, so a failed move keeps the old listing. The picker holds
 * references to the box and the services, so both must outlive it.
 */
#include "app/DirectoryPicker.h"

#include "config/ConfigRecord.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace fw::app {

namespace {

// Directory names in the order a person looks for them: letter case aside
// first, then exactly, so that the order never depends on the listing.
bool listedBefore(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
    if (less) return true;
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
    // When neither name is smaller once case is ignored, the exact comparison decides: "Games"
    // comes before "games", since 'G' is 71 and 'g' is 103.
    return !greater && a < b;
}

} // namespace

DirectoryPicker::DirectoryPicker(const PickerDesign& design, forms::TextBox& box,
                                 const platform::Services& services)
    : design_(design), box_(box), services_(services) {
    platform::DirectoryListing* listing = services_.directories;
    std::string start = listing ? listing->currentDirectory() : std::string();
    if (listing && hasDriveList()) {
        drives_ = listing->drives();
        driveIndex_ = platform::driveIndexOf(drives_, start, style());
    }
    // An empty start means there is no listing service or no known working directory; the first
    // drive's root stands in, or "/" without drives.
    if (start.empty())
        start = drives_.empty() ? platform::normalizedPath("/", style()) : drives_.front().root;
    start = platform::normalizedPath(start, style());

    // The list shows the working directory even when it cannot be read, so
    // that OK still returns it; only its subdirectories are missing then.
    std::vector<std::string> names;
    std::string reason;
    if (!readDirectory(start, names, reason) && services_.messageBox)
        services_.messageBox->show("The directory \"" + start + "\" cannot be read: " + reason);
    showEntries(std::move(start), std::move(names));
}

platform::PathStyle DirectoryPicker::style() const {
    return services_.directories ? services_.directories->pathStyle() : platform::kNativePathStyle;
}

bool DirectoryPicker::readDirectory(const std::string& path, std::vector<std::string>& names,
                                    std::string& reason) {
    if (!services_.directories) {
        reason = "no directory listing is available";
        return false;
    }
    const auto outcome = services_.directories->subdirectories(path, names);
    if (!outcome) {
        reason = outcome.error;
        // A failed listing may have left some names behind, and the constructor shows `names` even
        // after a failure, so they are dropped here.
        names.clear();
        return false;
    }
    std::sort(names.begin(), names.end(), listedBefore);
    return true;
}

// Rebuilds the whole list from the root down: for "/games/st" the entries are "/", "/games" and
// "/games/st" at depths 0 to 2, currentEntry_ is 2, and the subdirectories follow at depth 3. The
// highlight returns to the current directory. Observers are told last, when all the fields agree.
void DirectoryPicker::showEntries(std::string path, std::vector<std::string> names) {
    const auto st = style();
    path_ = std::move(path);
    entries_.clear();
    int depth = 0;
    for (auto& ancestor : platform::pathAncestors(path_, st)) {
        auto label = platform::pathLeaf(ancestor, st);
        entries_.push_back({std::move(ancestor), std::move(label), depth++, true});
    }
    currentEntry_ = static_cast<int>(entries_.size()) - 1;
    // Braced initializers are evaluated left to right, so childPath() reads `name` before it is
    // moved into the label.
    for (auto& name : names)
        entries_.push_back({platform::childPath(path_, name, st), std::move(name), depth, false});
    listIndex_ = currentEntry_;
    ++entriesVersion_;
    notify();
}

// Paths go into the text boxes, Pacifist.ini and configuration files as UTF-8
// text, so a folder whose name is not UTF-8 would come out as another name.
bool DirectoryPicker::refuseUnusableName(const std::string& path) {
    if (platform::isValidUtf8(path)) return false;
    if (services_.messageBox)
        services_.messageBox->show(
            "The folder \"" + config::shown(path, 260) +
            "\" cannot be used: its name is not UTF-8 text, and Fenwarde writes paths "
            "into Pacifist.ini and configuration files as UTF-8 text. Rename the folder "
            "(for example with convmv) and choose it again.");
    return true;
}

bool DirectoryPicker::setPath(const std::string& path) {
    const auto target = platform::normalizedPath(path, style());
    return enter(target, "The directory \"" + target + "\" cannot be read: ");
}

bool DirectoryPicker::enter(const std::string& target, const std::string& cannotRead) {
    if (refuseUnusableName(target)) return false;
    std::vector<std::string> names;
    std::string reason;
    if (!readDirectory(target, names, reason)) {
        if (services_.messageBox) services_.messageBox->show(cannotRead + reason);
        return false;
    }
    showEntries(target, std::move(names));
    return true;
}

void DirectoryPicker::selectDrive(int index) {
    if (!hasDriveList() || index < 0 || index >= static_cast<int>(drives_.size()) || index == driveIndex_)
        return;
    // drive_Change() works from driveIndex_, so the new index is stored before the call and put
    // back if the drive is refused. Observers then hear of both steps, the new drive and the
    // return to the old one.
    const int previous = driveIndex_;
    driveIndex_ = index;
    notify();
    if (drive_Change()) return;
    driveIndex_ = previous;
    notify();
}

bool DirectoryPicker::drive_Change() {
    if (driveIndex_ < 0 || !services_.directories) return false;
    const auto& drive = drives_[static_cast<std::size_t>(driveIndex_)];
    const auto target = platform::normalizedPath(services_.directories->currentDirectoryOf(drive), style());
    return enter(target, "The drive " + drive.label + " cannot be read: ");
}

void DirectoryPicker::setListIndex(int index) {
    // -1 is let through and means no highlight. entriesVersion_ stays as it is, because the
    // entries are the same.
    if (index < -1 || index >= static_cast<int>(entries_.size()) || index == listIndex_) return;
    listIndex_ = index;
    notify();
}

bool DirectoryPicker::openEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    // A copy, because showEntries() clears entries_ and a reference into it would dangle before
    // setPath() returns.
    const std::string target = entries_[static_cast<std::size_t>(index)].path;
    return setPath(target);
}

void DirectoryPicker::show() {
    if (services_.pickerWindows) services_.pickerWindows->show(name());
}

// The name is checked again here because the constructor lists the working directory without that
// check. A refusal leaves the window open and the box unchanged.
void DirectoryPicker::cmdOk_Click() {
    // path_ is normalized: a root keeps its separator ("C:\", "/"), any
    // other directory has none at its end.
    if (refuseUnusableName(path_)) return;
    box_.setText(path_);
    if (services_.pickerWindows) services_.pickerWindows->hide(name());
}

void DirectoryPicker::cmdCancel_Click() {
    if (services_.pickerWindows) services_.pickerWindows->hide(name());
}

void DirectoryPickers::bind() {
    s_.cmdHD1.setClickAction([this] { cmdHD1_Click(); });
    s_.Command4.setClickAction([this] { Command4_Click(); });
    s_.Command5.setClickAction([this] { Command5_Click(); });
    s_.Command6.setClickAction([this] { Command6_Click(); });
    s_.Command14.setClickAction([this] { Command14_Click(); });
    s_.Command15.setClickAction([this] { Command15_Click(); });
}

DirectoryPicker* DirectoryPickers::find(std::string_view name) const {
    // pickers_ runs parallel to kPickerDesigns: the same index means the same form. A name in no
    // design also gives null.
    for (std::size_t i = 0; i < kPickerDesigns.size(); ++i)
        if (kPickerDesigns[i].name == name) return pickers_[i].get();
    return nullptr;
}

void DirectoryPickers::browse(std::size_t index) {
    auto& picker = pickers_[index];
    if (!picker) {
        // Without a listing service or the box nothing is created, so a later click tries again.
        // Once created, the picker is kept and reopens at the directory where it was left.
        if (!services_.directories) return;
        auto* box = s_.find<forms::TextBox>(kPickerDesigns[index].box);
        if (!box) return;
        picker = std::make_unique<DirectoryPicker>(kPickerDesigns[index], *box, services_);
    }
    picker->show();
}

} // namespace fw::app
