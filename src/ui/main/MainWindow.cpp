/*
 * Builds the fixed-size main window around the form's model and fills its tab pages from the
 * layout tables. A page is built once, when it is first needed or when buildAllPages asks for it,
 * and built_ records which ones exist. Widgets are tied to the model's controls by name, so user
 * input and program changes meet in the model; the tab shortcuts likewise change the model's tab,
 * not the view. buildPage uses tabs_, markers_ and drops_, so the constructor creates these before
 * the first page.
 */
#include "ui/main/MainWindow.h"

#include "emulator/RunPlan.h"

#include "app/frmMain.h"
#include "ui/access/Accessibility.h"
#include "ui/access/AccessibleNames.h"
#include "ui/main/Binder.h"
#include "ui/main/DropTarget.h"
#include "ui/widgets/FocusRing.h"
#include "ui/main/Layout.h"
#include "ui/main/Mnemonics.h"
#include "ui/widgets/Look.h"
#include "ui/widgets/Pictures.h"
#include "ui/main/PathMarkers.h"
#include "ui/widgets/QtText.h"
#include "ui/dialogs/RunSettingsDialog.h"
#include "ui/main/TabControlView.h"
#include "ui/widgets/TabStrip.h"
#include "ui/main/WidgetFactory.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QShortcut>
#include <QSlider>

#include <algorithm>
#include <map>

namespace fw::ui {

namespace {

// CustomizeWindowHint switches off the default title bar hints, so the wanted ones are listed one
// by one; minimize and maximize are left out.
constexpr auto kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint;

QStringList captions() {
    QStringList list;
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::string_view caption = tabCaption(tab);
        list << toQt(caption);
    }
    return list;
}

// Ties a widget to the control of the same name, whatever its kind.
void bindControl(QWidget& widget, forms::Control& control) {
    // The control's type picks the binding, and the cast of the widget is dereferenced at once.
    // The layout's kind must therefore produce the matching Qt class, for example a QLineEdit for
    // a forms::TextBox. A control of a type not named here stays unbound.
    if (auto* text = dynamic_cast<forms::TextBox*>(&control))
        bind(*qobject_cast<QLineEdit*>(&widget), *text);
    else if (auto* check = dynamic_cast<forms::CheckBox*>(&control))
        bind(*qobject_cast<QAbstractButton*>(&widget), *check);
    else if (auto* option = dynamic_cast<forms::OptionButton*>(&control))
        bind(*qobject_cast<QAbstractButton*>(&widget), *option);
    else if (auto* command = dynamic_cast<forms::CommandButton*>(&control))
        bind(*qobject_cast<QAbstractButton*>(&widget), *command);
    else if (auto* slider = dynamic_cast<forms::Slider*>(&control))
        bind(*qobject_cast<QSlider*>(&widget), *slider);
    else if (auto* label = dynamic_cast<forms::Label*>(&control))
        bind(*qobject_cast<QLabel*>(&widget), *label);
    else if (auto* list = dynamic_cast<forms::ListBox*>(&control))
        bind(*qobject_cast<QListView*>(&widget), *list);
}

} // namespace

MainWindow::MainWindow(app::frmMain& form, QWidget* parent, bool firstPageNow)
    : QWidget(parent, kWindowFlags), form_(form), built_(kTabCount, false) {
    installAccessibility();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Fenwarde v0.2.4"));
    setWindowIcon(QIcon(picture("fenwarde32")));
    const QRect client = twipsRect(kClientArea);
    setFixedSize(client.size());
    markers_ = new PathMarkers(*this, form.locationChecks());
    drops_ = new DropTarget(*this, form.drops());

    tabs_ = new TabControlView(captions(), kTabsPerRow, twipsToPixels(kTabRowTwips), this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->strip().setFont(tabFont());
    tabs_->setGeometry(client);
    tabs_->setBeforeShow([this](int tab) { buildPage(tab); });
    // With firstPageNow false the page waits until setVisible builds it.
    if (firstPageNow) buildPage(form.settings().SSTab1.tab());
    bind(*tabs_, form.settings().SSTab1);

    // The next and the previous tab from anywhere in the window, as in other tabbed windows.
    forms::TabControl& tab = form.settings().SSTab1;
    // Adding the tab count before the remainder keeps the number from going negative: with eight
    // tabs, one step back from 0 gives (0 - 1 + 8) % 8 = 7, and one step on from 7 gives 0.
    const auto step = [&tab](int by) { tab.setTab((tab.tab() + by + tab.tabCount()) % tab.tabCount()); };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
    addTabKeys(*this, tab);
    addRunSettingsShortcut(
        *this, [this] { return form_.services().runSettings; }, runPreview());
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            &MainWindow::libraryWanted);
    new FocusRing(*this);
}

bool MainWindow::allPagesBuilt() const {
    return std::find(built_.begin(), built_.end(), false) == built_.end();
}

void MainWindow::buildAllPages() {
    for (int tab = 0; tab < kTabCount; ++tab)
        buildPage(tab);
}

void MainWindow::buildPage(int tab) {
    if (built_.at(static_cast<std::size_t>(tab))) return;
    // Marked before the work starts, so a call that comes back here for the same tab while it is
    // being built returns at once instead of creating the widgets twice.
    built_[static_cast<std::size_t>(tab)] = true;
    app::frmMain& form = form_;
    QWidget* page = tabs_->page(tab);
    std::map<std::string_view, QWidget*> frames;
    for (const LayoutItem& entry : pageLayout(tab)) {
        QWidget* parent = page;
        // Throws if the frame is not listed earlier in the same page's table.
        if (!entry.parent.empty()) parent = frames.at(entry.parent);
        QWidget* widget = createItem(entry, parent);
        if (entry.kind == Kind::Frame) frames[entry.name] = widget;
        // Entries without a control of that name, such as pure decoration, are simply left
        // unbound.
        if (forms::Control* control = form.settings().find(entry.name)) bindControl(*widget, *control);
    }
    describePage(*page);
    addMnemonics(*page, tab);
    // The last path box reaches 3 pixels into the default-TOS frame below it;
    // it lies above the frame, so it shows whole.
    if (tab == 1)
        if (QWidget* box = item("txtFenwarde")) box->raise();
    markers_->attachBoxes();
    drops_->watch(*page);
    if (tab == 0)
        if (QWidget* go = item("cmdGo")) {
            go->setCursor(QCursor(picture("fenwarde32"), 16, 16));
            addRunSettingsMenu(
                *go, *this, [this] { return form_.services().runSettings; }, runPreview());
        }
}

void MainWindow::setVisible(bool visible) {
    // The current page is built before the window appears; on later shows this returns at once.
    if (visible) buildPage(form_.settings().SSTab1.tab());
    QWidget::setVisible(visible);
}

RunPreview MainWindow::runPreview() {
    // The plan is worked out at each call, from the settings passed in. The function keeps a
    // pointer to this window and must not be called after it is gone.
    return [this](const platform::RunSettings& settings) {
        return emulator::describePlan(form_.launcher().plan(settings));
    };
}

// Gives null for an item whose page has not been built yet.
QWidget* MainWindow::item(std::string_view name) const { return findChild<QWidget*>(toQt(name)); }

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Sent from inside the handler, so listeners run before Qt hides the window.
    emit closed();
}

} // namespace fw::ui
