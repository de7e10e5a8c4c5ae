/*
 * Connects the file Browse buttons to the shared open-file dialog: a click passes its text box, a
 * title and a filter to browse(), which hands the chosen path to take(). FileDrops::drop() ends in
 * take() too, so a browsed and a dropped file have the same effect on a box. Until bind() has run,
 * the buttons are not connected to these methods.
 */
#include "app/FileBrowse.h"

namespace fw::app {

namespace {
constexpr const char* kDiskFilter = "St-Disks (*.st)|*.st";
constexpr const char* kTosFilter = "Tos-roms (*.img;*.rom)|*.img;*.rom";
} // namespace

void FileBrowse::bind() {
    s_.cmdDisketteA.setClickAction([this] { cmdDisketteA_Click(); });
    s_.cmdDisketteB.setClickAction([this] { cmdDisketteB_Click(); });
    s_.Command7.setClickAction([this] { Command7_Click(); });
    s_.Command8.setClickAction([this] { Command8_Click(); });
    s_.Command9.setClickAction([this] { Command9_Click(); });
    s_.Command10.setClickAction([this] { Command10_Click(); });
    s_.Command11.setClickAction([this] { Command11_Click(); });
}

void FileBrowse::cmdDisketteA_Click() {
    browse(s_.txtDisketteA, "Fenwarde Diskette A Location", kDiskFilter);
}
void FileBrowse::cmdDisketteB_Click() {
    browse(s_.txtDisketteB, "Fenwarde Diskette B Location", kDiskFilter);
}
void FileBrowse::Command7_Click() { browse(s_.txtTos100, "Fenwarde Tos v1.00 Location", kTosFilter); }
void FileBrowse::Command8_Click() { browse(s_.txtTos102, "Fenwarde Tos v1.02 Location", kTosFilter); }
void FileBrowse::Command9_Click() { browse(s_.txtTos104, "Fenwarde Tos v1.04 Location", kTosFilter); }
void FileBrowse::Command10_Click() { browse(s_.txtTos162, "Fenwarde Tos v1.62 Location", kTosFilter); }
void FileBrowse::Command11_Click() { browse(s_.txtTos206, "Fenwarde Tos v2.06 Location", kTosFilter); }

void FileBrowse::browse(forms::TextBox& box, const char* title, const char* filter) {
    platform::FileDialog* dialog = services_.CD;
    if (!dialog) return;
    // The buttons share this dialog, so title and filter are set anew before each opening;
    // otherwise those of the previous button would remain.
    dialog->setDialogTitle(title);
    dialog->setFilter(filter);
    if (!dialog->showOpen()) return;
    take(box, dialog->fileName());
}

} // namespace fw::app
