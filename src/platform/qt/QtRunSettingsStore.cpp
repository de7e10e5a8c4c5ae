/*
 * Loads and saves the run settings through QSettings. Both load() and save() call open() for a
 * fresh QSettings object, so no handle is kept between calls, and only the chosen file path and
 * the last save error live in the store. Reading is forgiving: the helpers check the stored type
 * first and turn whatever they do not understand into a default. A failed save is not returned to
 * the caller but kept as a message for lastSaveError().
 */
#include "platform/qt/QtRunSettingsStore.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace fw::platform {

namespace {

const QString kWay = QStringLiteral("run/way");
const QString kProgram = QStringLiteral("run/dosboxProgram");
const QString kConfig = QStringLiteral("run/dosboxConfig");
const QString kFullscreen = QStringLiteral("run/fullscreen");

// A value as text; anything else (missing, a list a hand edit made) reads as empty.
QString text(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// The result only points at the characters runWayWord() names and copies nothing, which is why
// save() wraps it in a QString before storing it.
QLatin1String wordFor(RunWay way) {
    const std::string_view word = runWayWord(way);
    return QLatin1String(word.data(), static_cast<qsizetype>(word.size()));
}

// The way named in any letter case (a hand edit); any other word is Automatic.
RunWay wayFrom(const QString& word) {
    // Automatic is not tried here because its own word, an empty text and a misspelt one all end
    // in the same fallback.
    for (const RunWay way : {RunWay::DosBox, RunWay::Direct})
        if (word.compare(wordFor(way), Qt::CaseInsensitive) == 0) return way;
    return RunWay::Automatic;
}

// A flag as QSettings gives it back: a bool while its own cache still holds
// the value written, else the text "true" or "false" (or 1 and 0 by hand).
bool flag(const QSettings& settings, const QString& key, bool fallback) {
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // A missing key gives an invalid QVariant, which is neither bool nor text, so it takes the
    // fallback.
    if (value.typeId() != QMetaType::QString) return fallback;
    // With this, " TRUE " reads as true, while "yes" matches nothing below and gives the fallback.
    const QString word = value.toString().trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1")) return true;
    if (word == QLatin1String("false") || word == QLatin1String("0")) return false;
    return fallback;
}

} // namespace

QtRunSettingsStore::QtRunSettingsStore() = default;

QtRunSettingsStore::QtRunSettingsStore(std::string file) : file_(std::move(file)) {}

std::unique_ptr<QSettings> QtRunSettingsStore::open() const {
    if (file_.empty())
        return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Fenwarde"),
                                           QStringLiteral("Fenwarde"));
    return std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
}

std::string QtRunSettingsStore::location() const { return open()->fileName().toStdString(); }

RunSettings QtRunSettingsStore::load() {
    const auto settings = open();
    RunSettings run;
    run.way = wayFrom(text(*settings, kWay));
    run.dosboxProgram = text(*settings, kProgram).toStdString();
    run.dosboxConfig = text(*settings, kConfig).toStdString();
    // The fallback is the value a fresh RunSettings starts with, so the default is not repeated
    // here.
    run.fullscreen = flag(*settings, kFullscreen, run.fullscreen);
    return run;
}

void QtRunSettingsStore::save(const RunSettings& run) {
    const auto settings = open();
    settings->setValue(kWay, QString(wordFor(run.way)));
    settings->setValue(kProgram, QString::fromStdString(run.dosboxProgram));
    settings->setValue(kConfig, QString::fromStdString(run.dosboxConfig));
    settings->setValue(kFullscreen, run.fullscreen);
    // Writes now, so that status() below reports on this write; otherwise it could happen as late
    // as the destructor, after the status was looked at.
    settings->sync();
    // Cleared on each save, so a success wipes the message of an earlier failure.
    saveError_.clear();
    const std::string where = settings->fileName().toStdString();
    switch (settings->status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        saveError_ = "Could not save the run settings to \"" + where +
                     "\": the file or its folder cannot be written. Check that you may write there.";
        break;
    case QSettings::FormatError:
        saveError_ = "Could not save the run settings to \"" + where +
                     "\": the file is not a settings file. Move it away and save again.";
        break;
    }
}

} // namespace fw::platform
