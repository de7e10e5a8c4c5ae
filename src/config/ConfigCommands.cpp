/*
 * Saves the window's settings to a configuration file and loads them back. The two click handlers
 * only obtain a path from the shared dialog; saveFile() and loadFile() do the work and report
 * failures through tell(). Both reach the controls through a ConfigRecord built over the settings.
 * Loading reads the text twice, first to check it and then to assign it, and only a success
 * updates txtLoad and calls the file-used callback.
 */
#include "config/ConfigCommands.h"

#include "config/ConfigReader.h"
#include "config/ConfigRecord.h"
#include "config/ConfigWriter.h"
#include "emulator/LaunchMessages.h"

namespace fw::config {

namespace {

std::string quotedPath(const std::string& path) { return "\"" + shown(path, 260) + "\""; }

// The record leads to the live controls, so this changes the window although the record is const.
// Fields are set in ascending order, and each setter runs its control's rules before the next
// field is set.
void assign(const ConfigRecord& record, const ConfigValues& values) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        switch (record.field(i).kind) {
        case FieldKind::Option:
            record.option(i).setValue(values.numbers[i] != 0);
            break;
        case FieldKind::CheckBox:
            record.checkBox(i).setValue(values.numbers[i]);
            break;
        case FieldKind::Slider:
            record.slider(i).setValue(values.numbers[i]);
            break;
        case FieldKind::Text:
            record.text(i).setText(std::string(values.texts[i]));
            break;
        }
    }
}

} // namespace

// Without a message box the text is dropped; callers still return false.
void ConfigCommands::tell(const std::string& text) {
    if (services_.messageBox) services_.messageBox->show(text);
}

void ConfigCommands::cmdSave_Click() {
    // This text is also the dialog's starting folder, so an empty one stops the save before the
    // dialog opens.
    if (s_.txtFenwarde.text().empty()) {
        tell(emulator::locationsMessage(emulator::kSetLauncherFolder));
        return;
    }
    platform::FileDialog* dialog = services_.CD2;
    if (dialog == nullptr) return;
    dialog->setDialogTitle(kSaveTitle);
    dialog->setFilter(kFilter);
    dialog->setInitDir(s_.txtFenwarde.text());
    if (!dialog->showSave()) return;
    saveFile(dialog->fileName());
}

void ConfigCommands::cmdLoad_Click() {
    platform::FileDialog* dialog = services_.CD2;
    if (dialog == nullptr) return;
    // Saving uses the same dialog, so title and filter are set again at each opening. No starting
    // folder is set here.
    dialog->setDialogTitle(kLoadTitle);
    dialog->setFilter(kFilter);
    if (!dialog->showOpen()) return;
    loadFile(dialog->fileName());
}

bool ConfigCommands::saveFile(const std::string& path) {
    const ConfigRecord record(s_);
    // Checked before the file is touched, so a refused text leaves the old file in place.
    if (auto problem = unwritableField(record)) {
        tell("Could not save " + quotedPath(path) + ": " + *problem +
             ", which a configuration file cannot hold. Nothing was written; change that text and save "
             "again.");
        return false;
    }
    if (services_.files == nullptr) {
        tell("Could not save " + quotedPath(path) + ": files cannot be written here.");
        return false;
    }
    if (const platform::Outcome outcome = services_.files->replace(path, writeRecord(record)); !outcome) {
        tell("Could not save " + quotedPath(path) + ": " + outcome.error +
             ". The file was not changed; save the configuration in another folder or under another name.");
        return false;
    }
    s_.txtLoad.setText(platform::fileTitleOf(path));
    if (fileUsed_) fileUsed_(path);
    return true;
}

bool ConfigCommands::loadFile(const std::string& path) {
    if (services_.files == nullptr) {
        tell("Could not open " + quotedPath(path) + ": files cannot be read here.");
        return false;
    }
    std::string text;
    if (const platform::Outcome outcome = services_.files->read(path, text); !outcome) {
        tell("Could not open " + quotedPath(path) + ": " + outcome.error + ".");
        return false;
    }

    const ConfigRecord record(s_);
    // The texts in here are views into the file's text or into the values' own decoded copies, so
    // text must outlive both passes.
    ConfigValues values;

    // All or nothing: the whole file is read and checked before the first
    // assignment, so a fault anywhere leaves the window as it was.
    ConfigReader check(record, text);
    ConfigReader::Step step;
    // Each record overwrites the values of the one before; this pass needs only the final step. A
    // file of blank lines ends at once without a problem and loads with nothing assigned.
    while ((step = check.next(values)) == ConfigReader::Step::Record) {
    }
    if (step == ConfigReader::Step::Problem) {
        tell("Could not load " + quotedPath(path) + ": " + describe(check.problem()) +
             ". No setting was changed.");
        return false;
    }

    // Every value has been checked against its control, so no assignment below
    // is refused. Each one runs its control's rules at once.
    ConfigReader reader(record, text);
    // A fresh reader starts again at the first record. With several records each is assigned in
    // turn, so the last one decides the final values.
    while (reader.next(values) == ConfigReader::Step::Record)
        assign(record, values);

    s_.txtLoad.setText(platform::fileTitleOf(path));
    // Runs once, after all records are in. It is called without a test, so the constructor must be
    // given a callable function; fileUsed_ may stay unset.
    fullComposition_();
    if (fileUsed_) fileUsed_(path);
    return true;
}

} // namespace fw::config
