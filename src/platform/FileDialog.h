#pragma once

#include <string>

namespace fw::platform {

// The bare name of a file: its path without the directories, by either separator.
std::string fileTitleOf(const std::string& fullPath);

// A common file dialog object. Like the platform's dialog control it keeps its
// properties between openings: the file name chosen last is shown in the next
// opening, and the initial directory stays as it was last set.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    void setDialogTitle(std::string title) { dialogTitle_ = std::move(title); }
    // One entry in the one-string notation: "Description (*.x)|*.x;*.y".
    void setFilter(std::string filter) { filter_ = std::move(filter); }
    void setInitDir(std::string dir) { initDir_ = std::move(dir); }
    void setFileName(std::string name) { fileName_ = std::move(name); }

    const std::string& dialogTitle() const { return dialogTitle_; }
    const std::string& filter() const { return filter_; }
    const std::string& initDir() const { return initDir_; }
    // Full path of the file chosen last.
    const std::string& fileName() const { return fileName_; }
    // Bare name (no directory) of the file chosen last.
    const std::string& fileTitle() const { return fileTitle_; }

    // Modal. On OK the chosen file becomes fileName()/fileTitle() and the call
    // returns true; Cancel (or a dialog that cannot be shown) returns false and
    // changes nothing.
    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;

protected:
    // Records the user's choice; the bare name is taken from the full path.
    void accept(const std::string& fullPath);

private:
    std::string dialogTitle_;
    std::string filter_;
    std::string initDir_;
    std::string fileName_;
    std::string fileTitle_;
};

} // namespace fw::platform
