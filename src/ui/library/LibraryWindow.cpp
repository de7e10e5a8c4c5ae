/*
 * Runs the library window: two filtered lists over one table model, a search box, command buttons
 * and a status line. A worker thread scans the folders and posts its rows in batches to the
 * window's thread, where the library takes them in and the table is synced; folder changes,
 * renames and other commands end in the same refresh. Commands act on the row chosen in the list
 * last used. Each start from the library gets its own object with its messages and services, kept
 * until the run has ended. While such a run is held, searches and scans leave its message on the
 * status line.
 */
#include "ui/library/LibraryWindow.h"

#include "library/LibraryFolders.h"
#include "platform/qt/QtFolderWatcher.h"
#include "ui/access/Accessibility.h"
#include "ui/library/LibraryFilter.h"
#include "ui/library/LibraryTableModel.h"
#include "ui/main/QtWindowState.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/QtText.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <ctime>

namespace fw::ui {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// What a start from the library tells: its messages land on the status line.
class StatusMessages final : public platform::MessageBoxService {
public:
    // The texts are collected instead of opening a box; tellStarted() and runEnded() join them for
    // the status line.
    void show(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// The set-up's after-launch action acts on the library window: "Minimize"
// puts it away during the start (and brings it back when the start fails),
// "Fenwarde End" ends the program once the emulator has started. A start
// never moves the window.
class LibraryWindowState final : public platform::WindowState {
public:
    LibraryWindowState(QWidget& window, std::function<void(const std::string&)> status)
        : state_(window), status_(std::move(status)) {}
    void centreOnScreen() override {}
    void minimize() override { state_.minimize(); }
    void restore() override { state_.restore(); }
    void quit() override { state_.quit(); }
    void hide() override { state_.hide(); }
    // How the run ended goes onto the status line.
    void showStatus(const std::string& text) override {
        // An empty text would wipe the message already on the line.
        if (!text.empty()) status_(text);
    }

private:
    QtWindowState state_;
    std::function<void(const std::string&)> status_;
};

// The library's watcher as the library sees it, with the window's table
// brought in line after each change the library has taken in.
class WatcherLink final : public platform::FolderWatcher {
public:
    WatcherLink(platform::QtFolderWatcher& watcher, LibraryWindow& window)
        : watcher_(watcher), window_(window) {
        // The library must take the change in before the window syncs its table; the other way
        // round the table would lag one change behind. The callback captures this link, so the
        // link has to exist for as long as the watcher may report.
        watcher_.setChanged([this](const std::string& folder) {
            if (changed_) changed_(folder);
            window_.folderChanged(folder);
        });
    }
    void watch(const std::vector<std::string>& folders, const std::vector<std::string>& files) override {
        watcher_.watch(folders, files);
    }
    // The library's callback is kept here and not passed on, as it would replace the one the
    // constructor gave the watcher and the window would no longer hear of changes.
    void setChanged(Changed changed) override { changed_ = std::move(changed); }

private:
    platform::QtFolderWatcher& watcher_;
    LibraryWindow& window_;
    Changed changed_;
};

// The batch size given to the scanner. Each batch costs one queued call and one refresh of the
// table and buttons, so a small number means more work for the window and a large one a longer
// wait for rows.
constexpr int kBatch = 256;

QTableView* makeList(QWidget* parent, QAbstractItemModel* model, const QString& objectName,
                     const QString& name) {
    auto* list = new QTableView(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(name);
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // By name, A to Z, until the user clicks a heading.
    list->horizontalHeader()->setSortIndicator(LibraryTableModel::Name, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the heading's indicator, which is why the indicator is
    // set before this.
    list->setSortingEnabled(true);
    // Tab leaves the list for the next widget instead of walking through its cells.
    list->setTabKeyNavigation(false);
    list->setWordWrap(false);
    list->setAlternatingRowColors(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setStretchLastSection(false);
    list->horizontalHeader()->setSectionsMovable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->setAcceptDrops(true);
    // Drags over the rows are delivered to the viewport, not to the list itself, so eventFilter()
    // looks for them there.
    list->viewport()->setAcceptDrops(true);
    return list;
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text,
                        const QString& keys) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    if (!keys.isEmpty()) {
        // The mnemonic mark is taken out for the tooltip: "&Rename..." with F2 reads "Rename...
        // (F2)".
        button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(QLatin1Char('&')), keys));
        // Assistive tools say the key with the button.
        button->setAccessibleDescription(keys);
    }
    return button;
}

// The folders among the dropped items.
QStringList droppedFolders(const QMimeData* data) {
    // Files and addresses that are not local are passed over, so an empty result means that the
    // drop holds nothing for the library.
    QStringList folders;
    if (!data || !data->hasUrls()) return folders;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir()) folders << url.toLocalFile();
    return folders;
}

} // namespace

// Everything one start needs for as long as it runs. The services given to the start point at the
// messages and the window state held here; members are destroyed in reverse order, so the start
// goes before the two objects it uses.
struct LibraryWindow::Run {
    StatusMessages messages;
    std::unique_ptr<LibraryWindowState> window;
    std::unique_ptr<app::SetUpStart> start;
    std::string path;
    QString name;
    std::size_t told = 0; // the messages said when the start was told
};

LibraryWindow::LibraryWindow(library::Library& library, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), library_(library), hooks_(std::move(hooks)) {
    installAccessibility();
    setObjectName(QStringLiteral("frmLibrary"));
    setWindowTitle(QStringLiteral("Fenwarde Library"));
    setWindowIcon(QIcon(picture("fenwarde32")));
    // The order matters from here on: the filters need the model, the widgets need the filters,
    // and restoring the look needs the widgets.
    model_ = new LibraryTableModel(library_.index(), this);
    setUps_ = new LibraryFilter(*model_, library::RowKind::SetUp, this);
    disks_ = new LibraryFilter(*model_, library::RowKind::DiskWithoutSetUp, this);
    buildWidgets();
    bindKeys();
    restoreLook();
    new FocusRing(*this);

    watcher_ = new platform::QtFolderWatcher(this);
    watcherLink_ = std::make_unique<WatcherLink>(*watcher_, *this);
    library_.attachWatcher(watcherLink_.get());
    // The folders are read once the window is on the screen: the first rows
    // follow it at once, and the window shows as soon as a bare one would.
    setStatus(QStringLiteral("Reading the library folders..."));
    QTimer::singleShot(0, this, &LibraryWindow::rescan);
    search_->setFocus();
}

LibraryWindow::~LibraryWindow() {
    // The worker uses the scanner and this window, so it must have ended before either goes. After
    // that the library has to let go of the watcher link, which is destroyed with the window while
    // the library lives on.
    stopScan();
    library_.attachWatcher(nullptr);
}

void LibraryWindow::buildWidgets() {
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txtSearch"));
    search_->setAccessibleName(QStringLiteral("Search"));
    search_->setAccessibleDescription(
        QStringLiteral("Words of a set-up's name, disks or folder; Down goes to the list, Escape clears"));
    search_->setPlaceholderText(QStringLiteral("Name, disk or folder"));
    searchLabel->setBuddy(search_);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    favouritesFirst_ = new QCheckBox(QStringLiteral("&Favourites first"), this);
    favouritesFirst_->setObjectName(QStringLiteral("chkFavouritesFirst"));
    searchRow->addWidget(favouritesFirst_);
    layout->addLayout(searchRow);

    list_ = makeList(this, setUps_, QStringLiteral("lstSetUps"), QStringLiteral("Set-ups"));
    // Spare height is shared three to one between the set-ups and the disk images.
    layout->addWidget(list_, 3);
    diskHeading_ = new QLabel(toQt(library::kDisksWithoutSetUpHeading), this);
    diskHeading_->setObjectName(QStringLiteral("lblDisks"));
    QFont bold = diskHeading_->font();
    bold.setBold(true);
    diskHeading_->setFont(bold);
    layout->addWidget(diskHeading_);
    diskList_ = makeList(this, disks_, QStringLiteral("lstDisks"), toQt(library::kDisksWithoutSetUpHeading));
    // A disk has a name and a folder only.
    for (int column = LibraryTableModel::DiskA; column < LibraryTableModel::ColumnCount; ++column)
        diskList_->hideColumn(column);
    diskList_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(diskList_, 1);
    diskHeading_->setBuddy(diskList_);

    auto* buttons = new QHBoxLayout;
    startButton_ = makeButton(this, QStringLiteral("cmdLibraryStart"), QStringLiteral("S&tart"),
                              QStringLiteral("Enter"));
    openButton_ = makeButton(this, QStringLiteral("cmdLibraryOpen"), QStringLiteral("&Open in main window"),
                             QStringLiteral("Ctrl+E"));
    newButton_ = makeButton(this, QStringLiteral("cmdLibraryNew"),
                            QStringLiteral("&New set-up from this disk"), QStringLiteral("Ctrl+N"));
    renameButton_ = makeButton(this, QStringLiteral("cmdLibraryRename"), QStringLiteral("&Rename..."),
                               QStringLiteral("F2"));
    trashButton_ = makeButton(this, QStringLiteral("cmdLibraryTrash"), QStringLiteral("Move to tr&ash"),
                              QStringLiteral("Delete"));
    favouriteButton_ = makeButton(this, QStringLiteral("cmdLibraryFavourite"), QStringLiteral("Fa&vourite"),
                                  QStringLiteral("Ctrl+D"));
    foldersButton_ = makeButton(this, QStringLiteral("cmdLibraryFolders"), QStringLiteral("&Folders..."), {});
    // This button has no key, so makeButton() gave it no description.
    foldersButton_->setAccessibleDescription(QStringLiteral("Add or remove library folders"));
    for (QPushButton* button : {startButton_, openButton_, newButton_, renameButton_, trashButton_,
                                favouriteButton_, foldersButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setWordWrap(true);
    status_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(status_);

    connect(search_, &QLineEdit::textChanged, this, &LibraryWindow::searchChanged);
    connect(favouritesFirst_, &QCheckBox::toggled, this, [this](bool on) {
        setUps_->setFavouritesFirst(on);
        disks_->setFavouritesFirst(on);
    });
    connect(startButton_, &QPushButton::clicked, this, &LibraryWindow::startChosen);
    connect(openButton_, &QPushButton::clicked, this, &LibraryWindow::openChosenInMain);
    connect(newButton_, &QPushButton::clicked, this, &LibraryWindow::newFromChosenDisk);
    connect(renameButton_, &QPushButton::clicked, this, &LibraryWindow::renameChosen);
    connect(trashButton_, &QPushButton::clicked, this, &LibraryWindow::trashChosen);
    connect(favouriteButton_, &QPushButton::clicked, this, &LibraryWindow::toggleFavourite);
    connect(foldersButton_, &QPushButton::clicked, this, &LibraryWindow::showFolderMenu);
    for (QTableView* list : {list_, diskList_}) {
        // The list is noted first, because startChosen() finds its row through it.
        connect(list, &QTableView::activated, this, [this, list] {
            lastList_ = list;
            startChosen();
        });
        // The selection model belongs to the model set in makeList(). Setting another model on the
        // list later would bring a new selection model and leave this connection behind.
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, list] {
            lastList_ = list;
            updateButtons();
        });
        list->installEventFilter(this);
        // Keys and focus changes reach the list while drags reach its viewport, so both are
        // watched.
        list->viewport()->installEventFilter(this);
    }
    search_->installEventFilter(this);
    // A list must be noted and all buttons made before updateButtons() can look for the chosen
    // row.
    lastList_ = list_;
    updateButtons();
}

// Binds the keys that mean the same throughout the window. Enter, Delete and Escape depend on
// which widget has the focus, so they are left to eventFilter() and to the lists' activated
// signal.
void LibraryWindow::bindKeys() {
    const auto key = [this](const QKeySequence& keys, void (LibraryWindow::*command)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_E), &LibraryWindow::openChosenInMain);
    key(QKeySequence(Qt::CTRL | Qt::Key_N), &LibraryWindow::newFromChosenDisk);
    key(QKeySequence(Qt::Key_F2), &LibraryWindow::renameChosen);
    key(QKeySequence(Qt::CTRL | Qt::Key_D), &LibraryWindow::toggleFavourite);
    // Ctrl+F goes back to the search box from anywhere in the window.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
}

// ---- Size and column widths, per machine

namespace {

// The group stays open in the object returned, so restoreLook() and saveLook() both read and write
// below "libraryWindow" without naming it. An empty file name means the user's own settings.
std::unique_ptr<QSettings> lookSettings(const QString& file) {
    auto settings = file.isEmpty()
                        ? std::make_unique<QSettings>(QStringLiteral("Fenwarde"), QStringLiteral("Fenwarde"))
                        : std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->beginGroup(QStringLiteral("libraryWindow"));
    return settings;
}

} // namespace

// Puts back the size, column widths and order that saveLook() wrote. Each value is tested on its
// own, so a missing or unusable one falls back to its default without spoiling the others.
void LibraryWindow::restoreLook() {
    const auto settings = lookSettings(hooks_.settingsFile);
    const QSize size = settings->value(QStringLiteral("size")).toSize();
    resize(size.isValid() && !size.isEmpty() ? size : QSize(760, 520));
    const QList<QVariant> widths = settings->value(QStringLiteral("columns")).toList();
    QHeaderView* header = list_->horizontalHeader();
    // The widths are stored by position, so a list of another length cannot be matched to the
    // columns and is ignored as a whole. In a list of the right length, a width of 0 or less
    // leaves that column as it is.
    if (widths.size() == LibraryTableModel::ColumnCount) {
        for (int column = 0; column < LibraryTableModel::ColumnCount; ++column)
            if (const int width = widths[column].toInt(); width > 0) header->resizeSection(column, width);
    } else {
        // In the order of the Column enum, one width for each; a new column needs an entry here
        // too, or the loop would read past the end.
        const int defaults[] = {220, 150, 120, 70, 90, 70};
        for (int column = 0; column < LibraryTableModel::ColumnCount; ++column)
            header->resizeSection(column, defaults[column]);
    }
    const QList<QVariant> diskWidths = settings->value(QStringLiteral("diskColumns")).toList();
    if (!diskWidths.isEmpty() && diskWidths.first().toInt() > 0)
        diskList_->horizontalHeader()->resizeSection(LibraryTableModel::Name, diskWidths.first().toInt());
    else
        diskList_->horizontalHeader()->resizeSection(LibraryTableModel::Name, 300);
    // Ticking the box reaches both filters through its toggled signal. An unticked box sends
    // nothing, which fits the filters' own starting value of false.
    favouritesFirst_->setChecked(settings->value(QStringLiteral("favouritesFirst"), false).toBool());
    const int sortColumn =
        settings->value(QStringLiteral("sortColumn"), int(LibraryTableModel::Name)).toInt();
    // A column number outside the table leaves the order by name that makeList() set.
    if (sortColumn >= 0 && sortColumn < LibraryTableModel::ColumnCount)
        list_->sortByColumn(sortColumn, settings->value(QStringLiteral("sortDescending"), false).toBool()
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder);
}

void LibraryWindow::saveLook() const {
    const auto settings = lookSettings(hooks_.settingsFile);
    // A maximized or minimized window is saved with the size it returns to; otherwise the next
    // start would open a normal window as large as the screen.
    settings->setValue(QStringLiteral("size"),
                       isMaximized() || isMinimized() ? normalGeometry().size() : size());
    QList<QVariant> widths;
    for (int column = 0; column < LibraryTableModel::ColumnCount; ++column)
        widths << list_->horizontalHeader()->sectionSize(column);
    settings->setValue(QStringLiteral("columns"), widths);
    settings->setValue(QStringLiteral("diskColumns"),
                       QList<QVariant>{diskList_->horizontalHeader()->sectionSize(LibraryTableModel::Name)});
    settings->setValue(QStringLiteral("favouritesFirst"), favouritesFirst_->isChecked());
    settings->setValue(QStringLiteral("sortColumn"), list_->horizontalHeader()->sortIndicatorSection());
    settings->setValue(QStringLiteral("sortDescending"),
                       list_->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder);
}

void LibraryWindow::closeEvent(QCloseEvent* event) {
    // The look is saved before closed() is sent, because the host may end the program in answer to
    // it. The window object itself stays and can be shown again.
    saveLook();
    event->accept();
    emit closed();
}

// ---- Status line

void LibraryWindow::setStatus(const QString& text) {
    // The same text again is no news: without this test assistive tools and listeners of
    // statusChanged() would be told it at every refresh.
    if (status_->text() == text) return;
    status_->setText(text);
    // Assistive tools hear the new text: the line is named by what it says.
    status_->setAccessibleName(text);
    QAccessibleEvent changed(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    emit statusChanged(text);
}

QString LibraryWindow::statusText() const { return status_->text(); }

QString LibraryWindow::summary() const {
    // These counts are of the rows that pass the search, while the unreadable ones below are
    // counted over the whole table, hence the words "in the library".
    const int setUps = setUps_->rowCount();
    const int disks = disks_->rowCount();
    // The second marker carries both the plural and the verb: 1 gives "1 set-up matches" and 3
    // gives "3 set-ups match". It is filled in the same step as the typed words, so a "%1" in the
    // search text is not taken for a marker.
    QString text = search_->text().trimmed().isEmpty()
                       ? QStringLiteral("%1 set-up%2").arg(setUps).arg(setUps == 1 ? "" : "s")
                       : QStringLiteral("%1 set-up%2 \"%3\"")
                             .arg(setUps)
                             .arg(setUps == 1 ? " matches" : "s match", search_->text().trimmed());
    if (disks > 0)
        text += QStringLiteral(", %1 disk image%2 without a set-up").arg(disks).arg(disks == 1 ? "" : "s");
    if (unreadable_ > 0) text += QStringLiteral(", %1 in the library cannot be read").arg(unreadable_);
    // With no folders the counts would say nothing useful, so this advice takes the place of the
    // whole text.
    if (library_.folders().empty())
        return QStringLiteral(
            "No library folder: add one with \"Folders...\" or drop a folder onto the list.");
    // Names the first folder and counts the rest: three offered folders read as the first one "and
    // 2 more".
    if (library_.foldersOffered())
        text += QStringLiteral(". Showing %1; choose your own with \"Folders...\"")
                    .arg(toQt(library_.folders().front()) +
                         (library_.folders().size() > 1
                              ? QStringLiteral(" and %1 more").arg(library_.folders().size() - 1)
                              : QString()));
    return text + QLatin1Char('.');
}

// ---- Search and selection

void LibraryWindow::searchChanged(const QString& typed) {
    setUps_->setSearch(typed);
    disks_->setSearch(typed);
    // The search may have filtered out the chosen row; with a new one chosen at once, Enter in the
    // search box has something to start.
    selectFirstIfNone(*list_);
    // While a run is held, its message stays on the line.
    if (runs_.empty()) setStatus(scanning() ? QStringLiteral("Reading the library folders...") : summary());
    updateButtons();
}

// Chooses the top row unless the list is empty or has a current row as well as a selection. Both
// are tested, since a current row can remain without being selected. A choice the user has made is
// left alone.
void LibraryWindow::selectFirstIfNone(QTableView& list) {
    QItemSelectionModel* selection = list.selectionModel();
    if (list.model()->rowCount() == 0 || (selection->currentIndex().isValid() && selection->hasSelection()))
        return;
    const QModelIndex first = list.model()->index(0, 0);
    selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Sees the events of the search box, both lists and their viewports before they do. Returning true
// ends the event here; whatever is not handled, including the focus changes that are merely noted,
// goes on to its widget.
bool LibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window's keys win over the line editing keys that share them
    // (Ctrl+D deletes, Ctrl+E goes to the end on some desktops).
    if (watched == search_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_D || key->key() == Qt::Key_E || key->key() == Qt::Key_N)) {
            // The line edit would accept this event to claim the key as its own. Left ignored and
            // kept from the box, the key goes to the window's shortcuts.
            event->ignore();
            return true;
        }
    }
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (key->modifiers() != Qt::NoModifier) break;
            selectFirstIfNone(*list_);
            list_->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Escape:
            // With nothing to clear, Escape is left to its usual handling.
            if (search_->text().isEmpty()) break;
            search_->clear();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the search box means the set-up list, even when the disk list was used
            // last. chosenList() still turns to the disk list when that alone has a row chosen.
            lastList_ = list_;
            startChosen();
            return true;
        default:
            break;
        }
    }
    // The commands act on the list that has (or last had) the focus.
    if ((watched == list_ || watched == diskList_) && event->type() == QEvent::FocusIn)
        lastList_ = static_cast<QTableView*>(watched);
    // Delete in a list moves the file to the trash (in the search box it deletes text).
    if ((watched == list_ || watched == diskList_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // trashChosen() looks up its row through this list. A disk image chosen there goes no
        // further than chosenSetUp(), which asks for a set-up instead.
        lastList_ = static_cast<QTableView*>(watched);
        trashChosen();
        return true;
    }
    // Escape in a list clears the search as in the box, and goes back there.
    if ((watched == list_ || watched == diskList_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        search_->clear();
        search_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // A folder dropped onto a list joins the library.
    if (watched == list_->viewport() || watched == diskList_->viewport()) {
        // A move needs its own answer, because the list's own handling could refuse the drag after
        // it was accepted on entering. The enter event derives from the move event, so one cast
        // serves both.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!droppedFolders(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList folders = droppedFolders(drop->mimeData());
            if (!folders.isEmpty()) {
                drop->acceptProposedAction();
                // With several folders, the first starts a scan of its own; if that is still
                // running when the next is added, addFolder() reads everything again.
                for (const QString& folder : folders)
                    addFolder(folder);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QTableView* LibraryWindow::chosenList() const {
    // The list last used is held by a guarded pointer; before any use, or once it is gone, the
    // set-up list stands in.
    QTableView* list = lastList_ ? lastList_.data() : list_;
    if (!list->selectionModel()->currentIndex().isValid()) {
        // The other list, when only it has a row chosen.
        QTableView* other = list == list_ ? diskList_ : list_;
        if (other->selectionModel()->currentIndex().isValid()) return other;
    }
    return list;
}

const library::LibraryRow* LibraryWindow::chosenSetUp() {
    // Tells the user when no set-up is chosen, so callers can return on null without a message of
    // their own.
    const library::LibraryRow* row = chosenRow();
    if (row && row->kind == library::RowKind::SetUp) return row;
    setStatus(QStringLiteral("Choose a set-up in the list first."));
    return nullptr;
}

const library::LibraryRow* LibraryWindow::chosenRow() const {
    QTableView* list = chosenList();
    const QModelIndex current = list->selectionModel()->currentIndex();
    if (!current.isValid()) return nullptr;
    const auto* filter = static_cast<const LibraryFilter*>(list->model());
    const library::LibraryRow& row = filter->rowAt(current);
    return row.path.empty() ? nullptr : &row;
}

std::string LibraryWindow::chosenPath() const {
    const library::LibraryRow* row = chosenRow();
    return row ? row->path : std::string();
}

void LibraryWindow::updateButtons() {
    const library::LibraryRow* row = chosenRow();
    const bool setUp = row && row->kind == library::RowKind::SetUp;
    const bool disk = row && row->kind == library::RowKind::DiskWithoutSetUp;
    // Start works for both kinds of row. For a disk image it leads to a new set-up, and the
    // button's text says so.
    startButton_->setEnabled(setUp || disk);
    startButton_->setText(disk ? QStringLiteral("S&tart new set-up") : QStringLiteral("S&tart"));
    openButton_->setEnabled(setUp);
    newButton_->setEnabled(disk);
    renameButton_->setEnabled(setUp);
    trashButton_->setEnabled(setUp);
    favouriteButton_->setEnabled(setUp);
    favouriteButton_->setText(setUp && row->favourite ? QStringLiteral("No fa&vourite")
                                                      : QStringLiteral("Fa&vourite"));
}

// ---- Scan and following the disk

void LibraryWindow::rescan() {
    // The old scan ends before the index is cleared, so none of its rows can land in the emptied
    // index.
    stopScan();
    library_.index().clear();
    model_->sync();
    startScanner(library_.makeScanner());
}

void LibraryWindow::startScanner(std::unique_ptr<library::LibraryScanner> scanner) {
    // Does little after rescan(), which has stopped the scan already, but keeps the rule of one
    // scan at a time for the other callers.
    stopScan();
    scanner_ = std::move(scanner);
    setStatus(QStringLiteral("Reading the library folders..."));
    // The thread works through this plain pointer while the window owns the scanner. The owner is
    // therefore reset after waiting for the thread, in scanDone() as in stopScan().
    library::LibraryScanner* raw = scanner_.get();
    const unsigned scan = ++scanNumber_;
    // The scan runs beside the window; its rows come over in batches, and
    // each batch is in the list as soon as the window has taken it. Batches
    // of a scan that was stopped are dropped when they arrive.
    scanThread_ = QThread::create([this, raw, scan] {
        raw->run(
            [this, scan](std::vector<library::LibraryRow>&& batch) {
                // Runs on the worker thread, so the rows are moved into a call queued for the
                // window's thread, where the library, the table and the scan number are used.
                // Being queued, it does not hold up the worker, and Qt drops it if the window is
                // destroyed first.
                QMetaObject::invokeMethod(
                    this,
                    [this, scan, rows = std::move(batch)]() mutable {
                        if (scan == scanNumber_) scanBatch(std::move(rows));
                    },
                    Qt::QueuedConnection);
            },
            kBatch);
    });
    // This signal is also queued to the window's thread, behind the batches posted before it, so
    // scanDone() runs after the last rows have been taken in.
    connect(scanThread_, &QThread::finished, this, &LibraryWindow::scanDone);
    scanThread_->start();
}

void LibraryWindow::scanBatch(std::vector<library::LibraryRow> rows) {
    library_.addScanned(std::move(rows));
    afterChange();
}

void LibraryWindow::scanDone() {
    // stopScan() may have taken the thread away already.
    if (!scanThread_) return;
    // The signal is sent shortly before the thread has fully ended; waiting makes sure that
    // nothing uses the scanner when it is reset below.
    scanThread_->wait();
    scanThread_->deleteLater();
    scanThread_ = nullptr;
    // A cancelled scan has not seen all the folders and is not reported to the library as
    // finished.
    if (scanner_ && !scanner_->cancelled()) library_.scanFinished(*scanner_);
    scanner_.reset();
    afterChange();
    // Adds the first problem and the number of others to the usual summary: three problems read
    // "Skipped", the first path and its reason, then "(and 2 more)".
    QString text = summary();
    if (!library_.problems().empty()) {
        const library::ScanProblem& first = library_.problems().front();
        text += QStringLiteral(" Skipped %1: %2").arg(toQt(first.path), toQt(first.reason));
        if (library_.problems().size() > 1)
            text += QStringLiteral(" (and %1 more)").arg(library_.problems().size() - 1);
        text += QLatin1Char('.');
    }
    if (runs_.empty()) setStatus(text);
}

void LibraryWindow::stopScan() {
    // Raised even when no thread is left, because batches of an earlier scan may still be queued;
    // their number no longer matches and they are dropped.
    ++scanNumber_;
    if (!scanThread_) return;
    if (scanner_) scanner_->cancel();
    // The thread is waited for and deleted right here, so its finished signal must not bring
    // scanDone() in as well.
    disconnect(scanThread_, nullptr, this, nullptr);
    // The window stands still until the worker notices the cancel. The worker does not wait for
    // the window in turn, since its batches are queued, so the two cannot block each other.
    scanThread_->wait();
    delete scanThread_;
    scanThread_ = nullptr;
    scanner_.reset();
}

// The folder's name is not needed: WatcherLink has let the library take the change in, and the
// sync collects whatever changed.
void LibraryWindow::folderChanged(const std::string&) { afterChange(); }

void LibraryWindow::afterChange() {
    // The table comes first, as the count, the choice of a row, the summary and the buttons below
    // all read from it. Code that has a message of its own sets it after this function, which may
    // write the summary.
    model_->sync();
    unreadable_ = 0;
    for (int at = 0; at < model_->rowCount(); ++at)
        if (!model_->row(at).readable()) ++unreadable_;
    selectFirstIfNone(*list_);
    if (!scanning() && runs_.empty()) setStatus(summary());
    updateButtons();
}

void LibraryWindow::showFolderMenu() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuFolders"));
    menu.addAction(QStringLiteral("&Add folder..."), this, &LibraryWindow::chooseFolderToAdd);
    if (!library_.folders().empty()) menu.addSeparator();
    for (const std::string& folder : library_.folders()) {
        // The action keeps this copy, not the loop's reference, because removing a folder changes
        // the list that the reference points into.
        const QString shown = toQt(folder);
        menu.addAction(QStringLiteral("Remove \"%1\"").arg(shown), this,
                       [this, shown] { removeFolder(shown); });
    }
    // Opens below the button and returns when the menu is closed, so the menu can live on the
    // stack.
    menu.exec(foldersButton_->mapToGlobal(QPoint(0, foldersButton_->height())));
}

void LibraryWindow::chooseFolderToAdd() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Add a library folder"));
    if (!folder.isEmpty()) addFolder(folder);
}

void LibraryWindow::addFolder(const QString& folder) {
    // The path is brought into its normal form first, so that the library compares and the scanner
    // reads the same text; an entry that comes to nothing is dropped.
    const std::vector<std::string> normal = library::normalizedFolders({utf8(folder)});
    if (normal.empty()) return;
    // The offered folders of a first start become chosen with it.
    if (!library_.addFolder(normal.front())) {
        setStatus(QStringLiteral("%1 is in the library already.").arg(toQt(normal.front())));
        return;
    }
    // A scan under way would be cut short: read everything again.
    if (scanning()) {
        rescan();
        return;
    }
    // Just the new folder is read, and the rows already listed stay.
    startScanner(library_.makeScanner({normal.front()}));
}

void LibraryWindow::removeFolder(const QString& folder) {
    if (!library_.removeFolder(utf8(folder))) return;
    // A scan under way may still be reading it: read the rest again.
    if (scanning()) {
        rescan();
        return;
    }
    afterChange();
    // Comes after afterChange(), so the counts leave out the removed folder's rows and the plain
    // summary does not overwrite the message.
    setStatus(QStringLiteral("%1 left the library. %2").arg(folder, summary()));
}

// ---- Commands

void LibraryWindow::startChosen() {
    const library::LibraryRow* row = chosenRow();
    if (!row) {
        setStatus(QStringLiteral("Choose a set-up in the list first."));
        return;
    }
    if (row->kind == library::RowKind::DiskWithoutSetUp) {
        newFromChosenDisk();
        return;
    }
    start(*row);
}

void LibraryWindow::start(const library::LibraryRow& row) {
    // On the heap, so that its address stays the same when ownership moves into the list; the
    // services and both callbacks point at it.
    auto run = std::make_unique<Run>();
    run->path = row.path;
    run->name = toQt(row.name);
    run->window =
        std::make_unique<LibraryWindowState>(*this, [this](const std::string& text) { setStatus(toQt(text)); });
    // A copy, so the message box and window put in below serve this start and leave the shared
    // services as they are.
    platform::Services services = hooks_.startServices;
    services.messageBox = &run->messages;
    services.window = run->window.get();
    // A start loads its file into a form of its own and needs no dialog.
    services.CD = nullptr;
    services.CD2 = nullptr;
    services.pickerWindows = nullptr;
    run->start = std::make_unique<app::SetUpStart>(services);
    setStatus(QStringLiteral("Starting %1\u2026").arg(run->name));
    Run* raw = run.get();
    // Held before the start begins, because either callback needs the run and its presence keeps
    // the summary off the status line.
    runs_.push_back(std::move(run));
    raw->start->start(
        raw->path, [this, raw](bool started) { tellStarted(raw, started); },
        [this, raw](bool finished) { runEnded(raw, finished); });
}

void LibraryWindow::runEnded(Run* run, bool finished) {
    // A failure after the start (the work after the run) says why; a start
    // that failed has said so already.
    if (!finished && run->told < run->messages.texts.size()) {
        QString why;
        for (std::size_t at = run->told; at < run->messages.texts.size(); ++at)
            why += (why.isEmpty() ? QString() : QStringLiteral(" ")) + toQt(run->messages.texts[at]);
        setStatus(why);
    }
    // The run's objects go once the launcher has returned from telling.
    QTimer::singleShot(0, this, [this, run] {
        runs_.remove_if([run](const std::unique_ptr<Run>& held) { return held.get() == run; });
        // Called after the run has left the list, so that a count of live runs no longer includes
        // it. The host uses this to end the program once both windows are closed and idle.
        if (runs_.empty() && whenIdle_) whenIdle_();
    });
}

void LibraryWindow::tellStarted(Run* run, bool started) {
    // Marks what has been said up to now, for runEnded() to tell later messages apart.
    run->told = run->messages.texts.size();
    if (started) {
        library_.noteStarted(run->path, static_cast<std::int64_t>(std::time(nullptr)));
        library_.noteLastSetUp(run->path);
        // The run is still held here, so this refreshes the start date in the list without writing
        // a summary over the status.
        afterChange();
        setStatus(QStringLiteral("Started"));
    } else {
        QString why;
        for (const std::string& text : run->messages.texts)
            why += (why.isEmpty() ? QString() : QStringLiteral(" ")) + toQt(text);
        // A start may fail without a message; the user is then told at least which set-up it was.
        if (why.isEmpty()) why = QStringLiteral("%1 did not start.").arg(run->name);
        setStatus(why);
    }
}

void LibraryWindow::openChosenInMain() {
    const library::LibraryRow* row = chosenSetUp();
    if (!row) return;
    if (hooks_.openInMain) hooks_.openInMain(row->path);
}

void LibraryWindow::newFromChosenDisk() {
    const library::LibraryRow* row = chosenRow();
    // Tested again although the button is off for other rows: Ctrl+N calls this function directly.
    if (!row || row->kind != library::RowKind::DiskWithoutSetUp) {
        setStatus(QStringLiteral("Choose a disk image under \"%1\" first.")
                      .arg(toQt(library::kDisksWithoutSetUpHeading)));
        return;
    }
    if (hooks_.newFromDisk) hooks_.newFromDisk(row->path);
}

void LibraryWindow::renameChosen() {
    const library::LibraryRow* row = chosenSetUp();
    if (!row) return;
    const std::string path = row->path;
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Rename set-up"),
                                               QStringLiteral("New name of \"%1\":").arg(toQt(row->name)),
                                               QLineEdit::Normal, toQt(row->name), &ok);
    // Cancel and an unchanged name both leave the file alone.
    if (!ok || name == toQt(row->name)) return;
    const platform::Outcome renamed = library_.rename(path, utf8(name));
    // Refreshed before the outcome is looked at, so the list is in line with the library after a
    // failure too.
    afterChange();
    if (!renamed) {
        setStatus(toQt(renamed.error));
        QMessageBox::warning(this, QStringLiteral("Fenwarde"), toQt(renamed.error));
        return;
    }
    setStatus(QStringLiteral("Renamed to %1.").arg(name));
}

void LibraryWindow::trashChosen() {
    const library::LibraryRow* row = chosenSetUp();
    if (!row) return;
    // Path and name are copied because the row may go from the index while the question is open,
    // and goes with the move to the trash.
    const std::string path = row->path;
    const QString name = toQt(row->name);
    const auto answer =
        QMessageBox::question(this, QStringLiteral("Fenwarde"), toQt(library::Library::trashQuestion(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // No is the default button, and closing the box without an answer also leaves the file where
    // it is.
    if (answer != QMessageBox::Yes) return;
    const platform::Outcome trashed = library_.moveToTrash(path);
    afterChange();
    if (!trashed) {
        setStatus(toQt(trashed.error));
        QMessageBox::warning(this, QStringLiteral("Fenwarde"), toQt(trashed.error));
        return;
    }
    setStatus(QStringLiteral("%1 is in the trash.").arg(name));
}

void LibraryWindow::toggleFavourite() {
    const library::LibraryRow* row = chosenSetUp();
    if (!row) return;
    const bool favourite = !row->favourite;
    // Copied before the change, as the refresh below may leave the row pointer out of date.
    const QString name = toQt(row->name);
    library_.setFavourite(row->path, favourite);
    afterChange();
    setStatus(favourite ? QStringLiteral("%1 is a favourite.").arg(name)
                        : QStringLiteral("%1 is no longer a favourite.").arg(name));
}

} // namespace fw::ui
