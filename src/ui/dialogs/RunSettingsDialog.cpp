/*
 * Edits the run settings of a store in a modal dialog and hooks that dialog to a shortcut and a
 * context menu. The constructor builds the fields, fills them from the store and draws the
 * preview; from then on the fields hold the state, and `shown` reads them back for both the
 * preview and the save. Nothing reaches the store before `accept`. The shortcut and the menu both
 * go through `openDialog`, which asks for the store at each opening.
 */
#include "ui/dialogs/RunSettingsDialog.h"

#include "emulator/DosBoxRunner.h"
#include "ui/dialogs/FocusReturn.h"
#include "ui/dialogs/ModalFileDialog.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <iterator>

namespace fw::ui {

using platform::RunSettings;
using platform::RunWay;

namespace {

// The ways to run, in the order the list shows them.
constexpr RunWay kWays[] = {RunWay::Automatic, RunWay::DosBox, RunWay::Direct};

// The folder a Browse dialog opens in: that of the path shown, else `fallback`'s,
// else the home folder.
QString startFolder(const QString& shown, const QString& fallback) {
    // A path whose file is gone still counts while its folder exists: "/opt/dosbox/dosbox" opens
    // in /opt/dosbox. A bare name such as "dosbox" has "." as its folder and so gives the current
    // directory.
    for (const QString& path : {shown, fallback}) {
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        if (info.isDir()) return info.absoluteFilePath();
        if (info.dir().exists()) return info.absolutePath();
    }
    return QDir::homePath();
}

// A line edit with a Browse button after it, as one row of the form.
QHBoxLayout* withButton(QLineEdit* edit, QPushButton* button) {
    // The row has no parent yet; the form takes it over when it is added. The stretch of 1 gives
    // the spare width to the field, not the button.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

} // namespace

// The store is kept by reference and must outlive the dialog. The preview function is optional,
// and the widgets that show its text are made only when there is one.
RunSettingsDialog::RunSettingsDialog(platform::RunSettingsStore& store, QWidget* parent, RunPreview preview)
    : QDialog(parent), store_(store), preview_(std::move(preview)) {
    setObjectName(QStringLiteral("RunSettingsDialog"));
    setWindowTitle(QStringLiteral("Run settings"));
    setModal(true);

    auto* intro = new QLabel(QStringLiteral("How \"Go !\" starts PaCifiST on this computer."), this);
    intro->setWordWrap(true);

    way_ = new QComboBox(this);
    way_->setObjectName(QStringLiteral("way"));
    // The entries must stay in the order of `kWays`: `fill` and `shown` translate between the two
    // by index alone.
    way_->addItems(
        {QStringLiteral("Automatic"), QStringLiteral("Always in DOSBox"), QStringLiteral("Always directly")});
    way_->setAccessibleName(QStringLiteral("Way to run"));
    way_->setAccessibleDescription(
        QStringLiteral("Automatic runs a DOS program in DOSBox and any other program directly."));

    program_ = new QLineEdit(this);
    program_->setObjectName(QStringLiteral("dosboxProgram"));
    program_->setAccessibleName(QStringLiteral("DOSBox program"));
    // PATH is searched here once, for the placeholder. The same sentence goes into the accessible
    // description, so that it can also be heard.
    const QString found = dosboxOnPath();
    const QString standIn = found.isEmpty() ? QStringLiteral("None found on PATH: install the dosbox package")
                                            : QStringLiteral("Found on PATH: ") + found;
    program_->setPlaceholderText(standIn);
    program_->setAccessibleDescription(QStringLiteral("Empty: the first DOSBox on PATH. ") + standIn);
    programBrowse_ = new QPushButton(QStringLiteral("B&rowse..."), this);
    programBrowse_->setObjectName(QStringLiteral("dosboxProgramBrowse"));
    programBrowse_->setAccessibleName(QStringLiteral("Browse for the DOSBox program"));
    // Enter on a focused Browse button presses it, as in any dialog; from a
    // field Enter stays the dialog's OK.
    programBrowse_->setAutoDefault(true);

    config_ = new QLineEdit(this);
    config_->setObjectName(QStringLiteral("dosboxConfig"));
    config_->setAccessibleName(QStringLiteral("Your own DOSBox config file"));
    config_->setPlaceholderText(QStringLiteral("None"));
    config_->setAccessibleDescription(QStringLiteral("Read before Fenwarde's own settings for the run."));
    configBrowse_ = new QPushButton(QStringLiteral("Br&owse..."), this);
    configBrowse_->setObjectName(QStringLiteral("dosboxConfigBrowse"));
    configBrowse_->setAccessibleName(QStringLiteral("Browse for your own DOSBox config file"));
    configBrowse_->setAutoDefault(true);

    fullscreen_ = new QCheckBox(QStringLiteral("&Full screen"), this);
    fullscreen_->setObjectName(QStringLiteral("fullscreen"));
    fullscreen_->setAccessibleName(QStringLiteral("DOSBox in full screen"));

    auto* form = new QFormLayout;
    // The buddy makes the label's Alt letter move the focus to its field. The letters of labels,
    // buttons and check box must differ within the dialog: W, P, R, C, O, F, and D and Y with a
    // preview.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(QStringLiteral("&Way to run:"), way_), way_);
    form->addRow(label(QStringLiteral("DOSBox &program:"), program_), withButton(program_, programBrowse_));
    form->addRow(label(QStringLiteral("Your own DOSBox &config file:"), config_),
                 withButton(config_, configBrowse_));
    form->addRow(QString(), fullscreen_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // This goes to the override of `accept`, which may keep the dialog open when saving fails.
    connect(buttons, &QDialogButtonBox::accepted, this, &RunSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RunSettingsDialog::reject);
    connect(programBrowse_, &QPushButton::clicked, this, &RunSettingsDialog::browseProgram);
    connect(configBrowse_, &QPushButton::clicked, this, &RunSettingsDialog::browseConfig);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);

    // The last control before OK in the Tab order: the check box, or the Copy button when there is
    // a preview.
    QWidget* beforeOk = fullscreen_;
    if (preview_) {
        auto* about = new QLabel(
            QStringLiteral(
                "Inside DOSBox, Fenwarde's general choices (full speed: cycles=max; no Gravis: "
                "gus=false; no MIDI: mpu401=none, mididevice=none) are read first, so your own "
                "DOSBox config can change them. What the set-up and these settings decide (memory, "
                "sound card, joystick, serial mouse, full screen) is read after it. The [autoexec] "
                "section of your config is not run: Fenwarde's own commands start PaCifiST."),
            this);
        about->setObjectName(QStringLiteral("runPreviewAbout"));
        about->setWordWrap(true);
        previewText_ = new QPlainTextEdit(this);
        previewText_->setObjectName(QStringLiteral("runPreview"));
        previewText_->setReadOnly(true);
        // Must follow `setReadOnly`, which sets these flags itself and leaves selection by mouse
        // only. The keyboard flag lets the text be walked through and selected without a mouse.
        previewText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        previewText_->setLineWrapMode(QPlainTextEdit::NoWrap);
        previewText_->setTabChangesFocus(true);
        previewText_->setAccessibleName(QStringLiteral("What \"Go !\" will do"));
        previewText_->setAccessibleDescription(
            QStringLiteral("The program and its arguments, every file the run writes, and the warnings."));
        previewText_->setMinimumHeight(220);
        auto* label = new QLabel(QStringLiteral("What \"Go !\" will &do:"), this);
        label->setBuddy(previewText_);
        copy_ = new QPushButton(QStringLiteral("Cop&y"), this);
        copy_->setObjectName(QStringLiteral("runPreviewCopy"));
        copy_->setAccessibleName(QStringLiteral("Copy what \"Go !\" will do"));
        copy_->setAutoDefault(true);
        // Copies the whole text, whatever part of it is selected.
        connect(copy_, &QPushButton::clicked, this,
                [this] { QApplication::clipboard()->setText(previewText_->toPlainText()); });
        auto* row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(copy_);
        layout->addWidget(about);
        layout->addLayout(row);
        layout->addWidget(previewText_, 1);
        // The list and the check box refresh the preview at once. The two path fields do so when
        // editing ends (Enter or leaving the field), so that the preview is not worked out again
        // for each key typed.
        connect(way_, &QComboBox::currentIndexChanged, this, &RunSettingsDialog::showPreview);
        connect(program_, &QLineEdit::editingFinished, this, &RunSettingsDialog::showPreview);
        connect(config_, &QLineEdit::editingFinished, this, &RunSettingsDialog::showPreview);
        connect(fullscreen_, &QCheckBox::toggled, this, &RunSettingsDialog::showPreview);
    }
    layout->addWidget(buttons);

    // Each call places its second control right after its first, so the calls form a chain and
    // have to run in this order.
    setTabOrder(way_, program_);
    setTabOrder(program_, programBrowse_);
    setTabOrder(programBrowse_, config_);
    setTabOrder(config_, configBrowse_);
    setTabOrder(configBrowse_, fullscreen_);
    if (preview_) {
        setTabOrder(fullscreen_, previewText_);
        setTabOrder(previewText_, copy_);
        beforeOk = copy_;
    }
    setTabOrder(beforeOk, buttons->button(QDialogButtonBox::Ok));
    setTabOrder(buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));

    // At least 560 pixels wide, or 720 with the preview, whose lines do not wrap.
    resize(qMax(sizeHint().width(), preview_ ? 720 : 560), sizeHint().height());
    // The signals are connected by now, so filling may already refresh the preview from
    // half-filled fields, or not at all: Automatic without full screen changes neither the list
    // nor the check box, and setting a field's text does not end an edit. The call after it draws
    // the final state in both cases.
    fill(store_.load());
    showPreview();
    way_->setFocus();
    new FocusRing(*this);
}

QString RunSettingsDialog::dosboxOnPath() {
    const auto found = emulator::findDosBox({}, emulator::processEnvironment());
    // No program found becomes an empty string, which the placeholder and `startFolder` both test
    // for.
    return found ? QString::fromStdString(*found) : QString();
}

void RunSettingsDialog::showPreview() {
    // Without a preview function there is no text box either. The function gets the fields as they
    // stand, saved or not.
    if (!preview_ || !previewText_) return;
    QString text = toQt(preview_(shown()));
    // CRLF line ends become plain LF before the text is shown and copied.
    text.remove(QLatin1Char('\r'));
    previewText_->setPlainText(text);
}

void RunSettingsDialog::fill(const RunSettings& settings) {
    // A way that is not in `kWays` leaves the list's selection as it was.
    for (int i = 0; i < static_cast<int>(std::size(kWays)); ++i)
        if (kWays[i] == settings.way) way_->setCurrentIndex(i);
    program_->setText(toQt(settings.dosboxProgram));
    config_->setText(toQt(settings.dosboxConfig));
    fullscreen_->setChecked(settings.fullscreen);
}

RunSettings RunSettingsDialog::shown() const {
    RunSettings settings;
    const int way = way_->currentIndex();
    // With nothing selected the index is -1, and `way` keeps the default of RunSettings.
    if (way >= 0 && way < static_cast<int>(std::size(kWays))) settings.way = kWays[way];
    settings.dosboxProgram = program_->text().toStdString();
    settings.dosboxConfig = config_->text().toStdString();
    settings.fullscreen = fullscreen_->isChecked();
    return settings;
}

// Saves first and then asks the store whether it worked. On an error the dialog stays open with
// the entries untouched, so OK can be tried again.
void RunSettingsDialog::accept() {
    store_.save(shown());
    const std::string error = store_.lastSaveError();
    if (!error.empty()) {
        // Lives until the return below, after the warning has closed, and puts the focus back on
        // the control that had it in this dialog.
        const FocusReturn back(this);
        QMessageBox::warning(this, QStringLiteral("Fenwarde"), toQt(error));
        return;
    }
    QDialog::accept();
}

void RunSettingsDialog::browseProgram() {
    const QString chosen = ModalFileDialog::openFileName(this, QStringLiteral("DOSBox program"),
                                                        startFolder(program_->text(), dosboxOnPath()));
    // A cancelled dialog gives an empty path and leaves the field alone. A chosen one is only put
    // in the field; OK saves it.
    if (!chosen.isEmpty()) program_->setText(QDir::toNativeSeparators(chosen));
    // The file dialog has just returned the focus to the Browse button; this moves it on to the
    // field, where the new path can be read or changed.
    program_->setFocus();
}

void RunSettingsDialog::browseConfig() {
    // When ~/.dosbox does not exist, `startFolder` falls back to the folder that would hold it,
    // the home folder.
    const QString chosen = ModalFileDialog::openFileName(
        this, QStringLiteral("Your own DOSBox config file"),
        startFolder(config_->text(), QDir::home().filePath(QStringLiteral(".dosbox"))),
        QStringLiteral("DOSBox config files (*.conf);;All files (*)"));
    if (!chosen.isEmpty()) config_->setText(QDir::toNativeSeparators(chosen));
    config_->setFocus();
}

namespace {

// The store must stay valid until `exec` returns. Its result is not needed, since the dialog does
// its own saving.
void openDialog(QWidget& window, const RunSettingsSource& store, const RunPreview& preview) {
    platform::RunSettingsStore* settings = store();
    if (!settings) return;
    const FocusReturn back(&window);
    RunSettingsDialog dialog(*settings, &window, preview);
    dialog.exec();
}

} // namespace

// The shortcut belongs to `window`, which is also the connection's context, so the reference
// captured here is not used after the window is gone.
void addRunSettingsShortcut(QWidget& window, RunSettingsSource store, RunPreview preview) {
    auto* ctrlComma = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), &window);
    ctrlComma->setObjectName(QStringLiteral("runSettingsShortcut"));
    QObject::connect(ctrlComma, &QShortcut::activated, &window,
                     [&window, store, preview] { openDialog(window, store, preview); });
}

// `store` and `preview` are copied into the handlers, but `window` is held by reference and must
// live as long as `go` can ask for its menu.
void addRunSettingsMenu(QWidget& go, QWidget& window, RunSettingsSource store, RunPreview preview) {
    // The menu is made when it is first asked for: most sessions never open it,
    // and Qt's menu code would otherwise be loaded with the window.
    const auto popUp = [&go, &window, store, preview](const QPoint& at) {
        // The object name is what finds the menu again: a second request reuses it, so the entry
        // is added and connected only once.
        auto* menu = go.findChild<QMenu*>(QStringLiteral("cmdGoMenu"), Qt::FindDirectChildrenOnly);
        if (!menu) {
            menu = new QMenu(&go);
            menu->setObjectName(QStringLiteral("cmdGoMenu"));
            QAction* entry = menu->addAction(QStringLiteral("&Run settings..."));
            entry->setObjectName(QStringLiteral("runSettingsAction"));
            QObject::connect(entry, &QAction::triggered, &window,
                             [&window, store, preview] { openDialog(window, store, preview); });
        }
        // The position comes in the button's own coordinates, while a popup is placed in screen
        // coordinates.
        menu->popup(go.mapToGlobal(at));
    };

    // Right click and the Menu key come as context menu requests; Shift+F10
    // is the other key that opens a context menu.
    go.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&go, &QWidget::customContextMenuRequested, &go, popUp);
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &go);
    // Works only while the button itself has the focus, so Shift+F10 elsewhere in the window is
    // left alone. A key press has no mouse position, hence the button's centre.
    shiftF10->setContext(Qt::WidgetShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, &go, [popUp, &go] { popUp(go.rect().center()); });
}

} // namespace fw::ui
