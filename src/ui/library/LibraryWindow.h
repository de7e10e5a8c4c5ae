#pragma once

#include "app/SetUpStart.h"
#include "library/Library.h"
#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <list>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QThread;

namespace fw::platform {
class QtFolderWatcher;
}

namespace fw::ui {

class LibraryFilter;
class LibraryTableModel;

// The library window: every set-up of the chosen folders in one table, a
// search box above it, the disk images without a set-up under their own
// heading, and a status line. Enter starts the chosen set-up as
// `fenwarde --go FILE` does; the other commands hand a set-up or a disk to
// the main window through the hooks.
class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // What a start from the library uses besides its own message sink and
        // window state: files, process start, run settings, run folders, ticker.
        platform::Services startServices;
        // Ctrl+E: the set-up in the main window, as "Load Configuration" does.
        std::function<void(const std::string& file)> openInMain;
        // Ctrl+N on a disk image without a set-up.
        std::function<void(const std::string& disk)> newFromDisk;
        // Where the window keeps its size and column widths (INI file); empty:
        // the user's settings file.
        QString settingsFile;
    };

    LibraryWindow(library::Library& library, Hooks hooks, QWidget* parent = nullptr);
    ~LibraryWindow() override;

    // Reads the folders again from the start, beside the window.
    void rescan();
    bool scanning() const { return scanThread_ != nullptr; }

    // The command of each key, for the buttons, the keys and the tests.
    void startChosen();
    void openChosenInMain();
    void newFromChosenDisk();
    void renameChosen();
    void trashChosen();
    void toggleFavourite();
    void addFolder(const QString& folder);
    void removeFolder(const QString& folder);

    QString statusText() const;
    LibraryTableModel& model() const { return *model_; }
    LibraryFilter& setUps() const { return *setUps_; }
    LibraryFilter& disks() const { return *disks_; }
    // The set-up or disk that the commands act on (the current row of the
    // list last used); empty when none.
    std::string chosenPath() const;

    // Starts from the library whose runs have not ended yet; `idle` is called
    // each time the last of them has ended.
    std::size_t liveRuns() const { return runs_.size(); }
    void setWhenIdle(std::function<void()> idle) { whenIdle_ = std::move(idle); }

    // The watcher's changes come through here, then the table follows.
    void folderChanged(const std::string& folder);

signals:
    void closed();
    // The status line changed (for tests).
    void statusChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Run;
    void buildWidgets();
    void bindKeys();
    void restoreLook();
    void saveLook() const;
    void setStatus(const QString& text);
    void searchChanged(const QString& typed);
    void afterChange();
    void selectFirstIfNone(QTableView& list);
    void scanBatch(std::vector<library::LibraryRow> rows);
    void scanDone();
    void stopScan();
    void startScanner(std::unique_ptr<library::LibraryScanner> scanner);
    void showFolderMenu();
    void chooseFolderToAdd();
    void updateButtons();
    QString summary() const;
    QTableView* chosenList() const;
    const library::LibraryRow* chosenRow() const;
    // The chosen row when it is a set-up; otherwise the status line asks for one.
    const library::LibraryRow* chosenSetUp();
    void start(const library::LibraryRow& row);
    void tellStarted(Run* run, bool started);
    void runEnded(Run* run, bool finished);

    library::Library& library_;
    Hooks hooks_;
    LibraryTableModel* model_;
    LibraryFilter* setUps_;
    LibraryFilter* disks_;
    QLineEdit* search_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* diskHeading_ = nullptr;
    QTableView* diskList_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* favouritesFirst_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* trashButton_ = nullptr;
    QPushButton* favouriteButton_ = nullptr;
    QPushButton* foldersButton_ = nullptr;
    QPointer<QTableView> lastList_;
    platform::QtFolderWatcher* watcher_;
    std::unique_ptr<platform::FolderWatcher> watcherLink_;
    std::unique_ptr<library::LibraryScanner> scanner_;
    QThread* scanThread_ = nullptr;
    std::list<std::unique_ptr<Run>> runs_;
    int unreadable_ = 0;
    unsigned scanNumber_ = 0;
    std::function<void()> whenIdle_;
};

} // namespace fw::ui
