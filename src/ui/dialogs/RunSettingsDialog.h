#pragma once

#include "platform/RunSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fw::ui {

// What "Go !" would do with these run settings, as --print-run prints it.
using RunPreview = std::function<std::string(const platform::RunSettings&)>;

// "Run settings": how "Go !" starts PaCifiST on this machine. Shows what the
// store holds; OK saves (and stays open with a message when that fails),
// Cancel leaves the store as it was. With a preview it also shows, read-only
// and with a button that copies it, what the run would be with the settings
// shown, and says which DOSBox settings are Fenwarde's defaults and which
// the set-up decides.
class RunSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RunSettingsDialog(platform::RunSettingsStore& store, QWidget* parent = nullptr,
                               RunPreview preview = {});

    // The settings as the fields show them now.
    platform::RunSettings shown() const;

    // The DOSBox program that an empty program field stands for: the first of
    // dosbox, dosbox-x and dosbox-staging on PATH; empty when there is none.
    static QString dosboxOnPath();

    void accept() override;

private:
    void fill(const platform::RunSettings& settings);
    void browseProgram();
    void browseConfig();
    void showPreview();

    platform::RunSettingsStore& store_;
    QComboBox* way_;
    QLineEdit* program_;
    QPushButton* programBrowse_;
    QLineEdit* config_;
    QPushButton* configBrowse_;
    QCheckBox* fullscreen_;
    RunPreview preview_;
    QPlainTextEdit* previewText_ = nullptr;
    QPushButton* copy_ = nullptr;
};

// Where the dialog is opened from. `store` gives the store at that moment;
// while it gives none, nothing opens. The dialog is modal over `window`.
using RunSettingsSource = std::function<platform::RunSettingsStore*()>;
// Ctrl+, anywhere in `window`.
void addRunSettingsShortcut(QWidget& window, RunSettingsSource store, RunPreview preview = {});
// A context menu on the "Go !" button (right click, the Menu key, Shift+F10)
// with the one entry "Run settings...".
void addRunSettingsMenu(QWidget& go, QWidget& window, RunSettingsSource store, RunPreview preview = {});

} // namespace fw::ui
