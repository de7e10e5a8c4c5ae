#pragma once

#include "platform/Services.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace fw::app {
class frmMain;
}
namespace fw::library {
class Library;
}
namespace fw::platform {
class LibraryStore;
class QtTextFiles;
} // namespace fw::platform

namespace fw::ui {

class LibraryWindow;
class MainWindow;

// Ties the library window to the main window: Ctrl+L there opens (or raises)
// it, a set-up or a disk goes from the library into the main form, the
// set-up last loaded or saved there is remembered, and the program ends when
// the last of the two windows is closed. The library and its window are made
// when first shown.
class LibraryHost : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Shown for this start instead of the chosen folders, not saved.
        std::vector<std::string> folders;
        // The library's memory and the window's look (INI files); empty: the
        // user's settings file.
        std::string storeFile;
        QString lookFile;
    };

    LibraryHost(app::frmMain& form, MainWindow& mainWindow, const platform::Services& services,
                Options options);
    ~LibraryHost() override;

    // Opens the library window, or raises it when it is open.
    void show();
    LibraryWindow* window() const;
    library::Library* library() const { return library_.get(); }

    // What the library's commands do in the main window.
    void openInMain(const std::string& file);
    void newFromDisk(const std::string& disk);

private:
    platform::LibraryStore& store();
    void showMain();
    void mainClosed();
    void libraryClosed();
    // Ends the program now, or once the last run of either window has ended.
    void endWhenIdle();
    std::size_t liveRuns() const;

    app::frmMain& form_;
    MainWindow& main_;
    platform::Services services_;
    Options options_;
    std::unique_ptr<platform::LibraryStore> store_;
    std::unique_ptr<platform::QtTextFiles> files_;
    std::unique_ptr<library::Library> library_;
    QPointer<LibraryWindow> window_;
};

} // namespace fw::ui
