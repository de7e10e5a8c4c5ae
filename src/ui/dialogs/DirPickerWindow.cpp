/*
 * Builds a folder picker window from a table of sizes and focus orders and keeps it in step with
 * its picker model. Clicks, row changes and Enter go to the model as calls; the model calls back
 * through the subscription, and refresh copies its drive, entries and current row into the
 * widgets. Signals are blocked during that copy, so the model's own changes do not return to it as
 * input. The folder list is rebuilt only when the model's entries version changes. The model is
 * held by reference and must outlive the window.
 */
#include "ui/dialogs/DirPickerWindow.h"

#include "ui/access/Accessibility.h"
#include "ui/widgets/EnterPresses.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <array>
#include <cmath>
#include <vector>

namespace fw::ui {

namespace {

// The constructor turns these into the real widgets when it builds the tab order.
enum class Element { Dir, Ok, Cancel, Drive };

// Size (twips) and focus order of each picker window; the first element of the
// order has the focus at the first showing.
struct WindowLayout {
    // Compared with the name in the picker's design to find the row of the table.
    std::string_view name;
    std::string_view accessibleName; // what it picks
    int width;
    int height;
    // Drive may stand here only for a picker that has a drive list; without one the widget pointer
    // is null, and the tab order is built from these entries unchecked. The order must not be
    // empty, as its front takes the focus.
    std::vector<Element> focusOrder;
};

const std::array<WindowLayout, 6>& windowLayouts() {
    static const std::array<WindowLayout, 6> layouts{{
        {"frmDirHd1",
         "Harddisk 1 folder",
         4095,
         4200,
         {Element::Dir, Element::Ok, Element::Cancel, Element::Drive}},
        {"frmDirHd2",
         "Harddisk 2 folder",
         4095,
         4200,
         {Element::Cancel, Element::Ok, Element::Dir, Element::Drive}},
        {"frmDirHd3",
         "Harddisk 3 folder",
         4110,
         4200,
         {Element::Cancel, Element::Ok, Element::Dir, Element::Drive}},
        {"frmDirHd4",
         "Harddisk 4 folder",
         4095,
         4200,
         {Element::Cancel, Element::Ok, Element::Dir, Element::Drive}},
        {"frmDirPaCifiST", "PaCifiST folder", 4095, 4200, {Element::Dir, Element::Ok, Element::Cancel}},
        {"frmDirFenwarde", "Fenwarde folder", 4095, 4200, {Element::Cancel, Element::Ok, Element::Dir}},
    }};
    return layouts;
}

// An unknown name gets the first layout, so the caller always has a size and a focus order.
const WindowLayout& layoutOf(std::string_view name) {
    for (const auto& layout : windowLayouts())
        if (layout.name == name) return layout;
    return windowLayouts().front();
}

// Shape1: the orange background with a one-pixel outline in the window-text colour.
class PickerBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 198, 0));
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size.
        // For a width of 100 the rectangle is cut to 99, and the lines fall on columns 0 and 99,
        // the last one inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Carries an entry's depth from refresh, which stores it on the item, to the delegate, which reads
// it.
constexpr int kDepthRole = Qt::UserRole + 1;

// Indents each entry by its depth in the tree, as a directory list does.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves, so the right edge stays where the view put it. An entry of
        // depth 3 starts 30 pixels further right; one of depth 0, or without a stored depth, is
        // not moved.
        shifted.rect.adjust(indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width grows by the same indent as in paint; otherwise the view would reckon deep
        // entries too narrow and their ends could not be scrolled to.
        return {size.width() + indent(index), size.height()};
    }

private:
    static int indent(const QModelIndex& index) { return 10 * index.data(kDepthRole).toInt(); }
};

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent, QRect where) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Neither button is a default button, and Escape does nothing; Enter on
    // the focused button presses it, as Space does.
    button->setAutoDefault(false);
    button->setDefault(false);
    pressOnEnter(*button);
    button->setGeometry(where);
    return button;
}

} // namespace

DirPickerWindow::DirPickerWindow(app::DirectoryPicker& picker)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), picker_(picker) {
    const auto& design = picker.design();
    const auto& layout = layoutOf(design.name);
    setObjectName(toQt(design.name));
    // No title bar shows a name; assistive tools get one.
    installAccessibility();
    setAccessibleName(toQt(layout.accessibleName));
    // A picker never keeps the program alive: closing the main window ends it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // On macOS tool windows vanish while the program is not the active one; this keeps the picker
    // in sight.
    setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
    setFixedSize(twipsToPixels(layout.width), twipsToPixels(layout.height));

    auto* shape = new PickerBackground(this);
    shape->setObjectName("Shape1");
    // The background has the same size in all pickers. In frmDirHd3, 4110 twips wide, it therefore
    // ends 15 twips before the right edge.
    shape->setGeometry(twipsRect(0, 0, 4095, 4200));
    shape->lower();

    // Without a drive list driveList_ stays null, which refresh checks. The labels are read once,
    // here; later refreshes only move the current index.
    if (picker.hasDriveList()) {
        driveList_ = new QComboBox(this);
        driveList_->setObjectName(toQt(design.driveList));
        driveList_->setGeometry(twipsRect(240, 120, 3615, 315));
        driveList_->setAccessibleName(QStringLiteral("Drive"));
        for (const auto& drive : picker.drives())
            driveList_->addItem(QString::fromStdString(drive.label));
        // activated comes only from the user's choice, also when the same drive is chosen again,
        // and not from setCurrentIndex in refresh.
        connect(driveList_, &QComboBox::activated, this, [this](int index) { picker_.selectDrive(index); });
    }

    dirList_ = new QListWidget(this);
    dirList_->setObjectName(toQt(design.dirList));
    // Without a drive list the folder list starts higher and is taller: it runs from 240 to 3480
    // twips instead of from 480 to 3495. Both end above the buttons at 3720.
    dirList_->setGeometry(picker.hasDriveList() ? twipsRect(240, 480, 3615, 3015)
                                                : twipsRect(240, 240, 3615, 3240));
    dirList_->setItemDelegate(new DepthDelegate(dirList_));
    dirList_->setAccessibleName(QStringLiteral("Folder"));
    dirList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter see Enter before the list does.
    dirList_->installEventFilter(this);
    connect(dirList_, &QListWidget::currentRowChanged, this, [this](int row) { picker_.setListIndex(row); });
    connect(dirList_, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& index) { picker_.openEntry(index.row()); });

    ok_ = makeButton(toQt(design.okButton), "OK", this, twipsRect(240, 3720, 1815, 255));
    cancel_ = makeButton("cmdCancel", "Cancel", this, twipsRect(2040, 3720, 1815, 255));
    connect(ok_, &QPushButton::clicked, this, [this] { picker_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { picker_.cmdCancel_Click(); });

    std::vector<QWidget*> order;
    for (Element element : layout.focusOrder) {
        switch (element) {
        case Element::Dir:
            order.push_back(dirList_);
            break;
        case Element::Ok:
            order.push_back(ok_);
            break;
        case Element::Cancel:
            order.push_back(cancel_);
            break;
        case Element::Drive:
            order.push_back(driveList_);
            break;
        }
    }
    // Links each widget to the next, so four widgets take three calls. Writing i + 1 on the left
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    order.front()->setFocus();
    new FocusRing(*this);

    // The first fill comes after all the widgets exist, since refresh uses them, and before the
    // subscription, so the window starts with the model's present state rather than waiting for a
    // change.
    refresh();
    observer_ = picker_.subscribe([this] { refresh(); });
}

// The subscribed callback holds this window's address, so it must be gone before the window is.
DirPickerWindow::~DirPickerWindow() { picker_.unsubscribe(observer_); }

// The twips cancel out again, leaving half the free space in pixels, rounded with halves away from
// zero. On a screen 1920 wide, a window 273 wide has 1647 pixels to spare; half is 823.5, so it
// goes to 824. The screen's own origin is added because it need not be 0.
void DirPickerWindow::centreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // In twips, as the layout is: (screen - window) / 2, Left first.
    const double left = (area.width() * double(kTwipsPerPixel) - width() * double(kTwipsPerPixel)) / 2.0;
    const double top = (area.height() * double(kTwipsPerPixel) - height() * double(kTwipsPerPixel)) / 2.0;
    move(area.x() + int(std::lround(left / kTwipsPerPixel)),
         area.y() + int(std::lround(top / kTwipsPerPixel)));
}

// The position is not touched here, so a picker that was moved comes back where it was left.
void DirPickerWindow::present() {
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
}

bool DirPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dirList_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Does what a double-click on the current entry does. The key is swallowed even when
            // no row is current, so Enter goes no further than the list.
            if (dirList_->currentRow() >= 0) picker_.openEntry(dirList_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DirPickerWindow::refresh() {
    if (driveList_) {
        const QSignalBlocker blocker(driveList_);
        driveList_->setCurrentIndex(picker_.driveIndex());
    }
    // Clearing and refilling the list changes its current row; unblocked, currentRowChanged would
    // send those passing rows to setListIndex and overwrite the model's own index.
    const QSignalBlocker blocker(dirList_);
    // Rebuilding only for a new version keeps the items in place when just the row or the drive
    // has changed. shownVersion_ starts at 0, so the first call fills the list if the model's
    // version is anything else.
    if (shownVersion_ != picker_.entriesVersion()) {
        shownVersion_ = picker_.entriesVersion();
        dirList_->clear();
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (const auto& entry : picker_.entries()) {
            auto* item = new QListWidgetItem(entry.open ? open : closed, QString::fromStdString(entry.label));
            item->setData(kDepthRole, entry.depth);
            item->setToolTip(QString::fromStdString(entry.path));
            dirList_->addItem(item);
        }
    }
    // Set on every refresh, after any rebuild, because clear drops the current row. An index of -1
    // leaves no current item, and then nothing is scrolled.
    dirList_->setCurrentRow(picker_.listIndex());
    if (auto* current = dirList_->currentItem()) dirList_->scrollToItem(current);
}

} // namespace fw::ui
