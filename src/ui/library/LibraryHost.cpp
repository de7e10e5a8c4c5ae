#include "ui/library/LibraryHost.h"

#include "app/frmMain.h"
#include "emulator/Launcher.h"
#include "library/Library.h"
#include "library/NewSetUp.h"
#include "platform/qt/QtLibraryStore.h"
#include "platform/qt/QtTextFiles.h"
#include "ui/library/LibraryWindow.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QWidget>

namespace fw::ui {

LibraryHost::LibraryHost(app::frmMain& form, MainWindow& mainWindow, const platform::Services& services,
                         Options options)
    : form_(form), main_(mainWindow), services_(services), options_(std::move(options)) {
    connect(&main_, &MainWindow::libraryWanted, this, &LibraryHost::show);
    connect(&main_, &MainWindow::closed, this, &LibraryHost::mainClosed);
    // The set-up last loaded or saved in the main window is the template of a
    // new one and the folder the library offers on its first start.
    form_.config().setFileUsed([this](const std::string& path) {
        if (library_)
            library_->noteLastSetUp(path);
        else
            store().setLastSetUp(path);
    });
}

LibraryHost::~LibraryHost() {
    delete window_;
    form_.config().setFileUsed({});
}

LibraryWindow* LibraryHost::window() const { return window_; }

platform::LibraryStore& LibraryHost::store() {
    if (!store_)
        store_ = options_.storeFile.empty() ? std::make_unique<platform::QtLibraryStore>()
                                            : std::make_unique<platform::QtLibraryStore>(options_.storeFile);
    return *store_;
}

void LibraryHost::show() {
    if (!window_) {
        files_ = std::make_unique<platform::QtTextFiles>();
        library_ = std::make_unique<library::Library>(store(), *files_);
        if (!options_.folders.empty()) library_->useFoldersForThisStart(options_.folders);
        LibraryWindow::Hooks hooks;
        hooks.startServices = services_;
        hooks.openInMain = [this](const std::string& file) { openInMain(file); };
        hooks.newFromDisk = [this](const std::string& disk) { newFromDisk(disk); };
        hooks.settingsFile = options_.lookFile;
        window_ = new LibraryWindow(*library_, std::move(hooks));
        connect(window_, &LibraryWindow::closed, this, &LibraryHost::libraryClosed);
    }
    window_->show();
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

void LibraryHost::showMain() {
    main_.show();
    main_.setWindowState(main_.windowState() & ~Qt::WindowMinimized);
    main_.raise();
    main_.activateWindow();
}

void LibraryHost::openInMain(const std::string& file) {
    showMain();
    // As "Load Configuration" with this file chosen in its dialog, which
    // keeps the name for its next opening.
    if (platform::FileDialog* dialog = form_.services().CD2) dialog->setFileName(file);
    form_.config().loadFile(file);
}

void LibraryHost::newFromDisk(const std::string& disk) {
    const library::NewSetUpFromDisk plan = library::newSetUpFromDisk(disk);
    showMain();
    // The settings of the set-up last used are the template; when it cannot be
    // loaded its message says why, and the window's own settings serve.
    const std::string last = library_ ? library_->lastSetUp() : store().lastSetUp();
    if (!last.empty()) form_.config().loadFile(last);
    settings::LaunchSettings& s = form_.settings();
    s.chkSTdisk.setValue(0);
    s.txtDisketteA.setText(plan.diskA);
    if (!plan.diskB.empty()) s.chkDisableB.setValue(0);
    s.txtDisketteB.setText(plan.diskB);
    // "Save Configuration" offers the disk's name, in the disk's folder.
    if (platform::FileDialog* dialog = form_.services().CD2)
        dialog->setFileName(emulator::joinPath(plan.folder, plan.fileName, emulator::hostPathStyle()));
}

void LibraryHost::mainClosed() {
    // The main window has gone; the program goes on while the library is open.
    if (window_ && window_->isVisible()) return;
    endWhenIdle();
}

void LibraryHost::libraryClosed() {
    if (main_.isVisible()) return;
    endWhenIdle();
}

std::size_t LibraryHost::liveRuns() const {
    return form_.launcher().liveRuns() + (window_ ? window_->liveRuns() : 0);
}

void LibraryHost::endWhenIdle() {
    if (liveRuns() == 0) {
        QCoreApplication::exit(0);
        return;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        top->hide();
    const auto idle = [this] {
        if (liveRuns() == 0) QCoreApplication::exit(0);
    };
    form_.launcher().setWhenIdle(idle);
    if (window_) window_->setWhenIdle(idle);
}

} // namespace fw::ui
