#include "library/SetUpReader.h"

#include "config/ConfigReader.h"
#include "config/ConfigRecord.h"
#include "media/LocationCheck.h"
#include "media/TosImage.h"
#include "settings/LaunchSettings.h"

#include <array>
#include <unordered_map>

namespace fw::library {

namespace {

// Record fields (0-based) that the columns come from.
constexpr std::size_t kDisketteA = 3;
constexpr std::size_t kDisketteB = 4;
constexpr std::size_t kTos100 = 9; // to kTos100 + 4: 1.02, 1.04, 1.62, 2.06
constexpr std::size_t kPaCifiST = 14;
constexpr std::size_t kSTdisk = 16;
constexpr std::size_t kDisableB = 17;
constexpr std::size_t k1MB = 27; // to k1MB + 7: 2, 4, 6, 8, 10, 12, 14 MB
constexpr std::size_t kMemoryOptions = 8;
constexpr std::size_t kTosSlots = 5;

static_assert(config::kConfigFields[kDisketteA].name == "txtDisketteA");
static_assert(config::kConfigFields[kDisketteB].name == "txtDisketteB");
static_assert(config::kConfigFields[kTos100].name == "txtTos100");
static_assert(config::kConfigFields[kTos100 + 4].name == "txtTos206");
static_assert(config::kConfigFields[kPaCifiST].name == "txtPaCifiST");
static_assert(config::kConfigFields[kSTdisk].name == "chkSTdisk");
static_assert(config::kConfigFields[kDisableB].name == "chkDisableB");
static_assert(config::kConfigFields[k1MB].name == "opt1MB");
static_assert(config::kConfigFields[k1MB + 7].name == "opt14MB");

// The file name of a path as a set-up holds it: after the last "/" or, for a
// path typed on Windows, "\".
std::string_view leafOf(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

std::string_view folderOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// What the TOS column says of an image.
std::string tosText(const media::PathFacts& facts) {
    switch (facts.type) {
    case media::PathFacts::Type::Missing:
        return "missing";
    case media::PathFacts::Type::Folder:
    case media::PathFacts::Type::Special:
        return "not a TOS image";
    case media::PathFacts::Type::Unreachable:
        return "cannot be read";
    case media::PathFacts::Type::File:
        break;
    }
    if (!facts.readable) return "cannot be read";
    const media::TosIdentity tos = media::identifyTos(facts.head.data(), facts.headLength, facts.size);
    if (!tos.identified()) return "not a TOS image";
    std::string text = "TOS " + tos.versionText() + " " + media::tosCountryName(tos.country);
    if (tos.form == media::TosForm::ByteSwapped) text += " (byte-swapped)";
    return text;
}

} // namespace

struct SetUpReader::State {
    settings::LaunchSettings settings;
    config::ConfigRecord record{settings};
    config::ConfigValues values;
    std::unordered_map<std::string, std::string> tosNames; // by the path as the emulator finds it

    const std::string& tosName(const std::string& path) {
        auto it = tosNames.find(path);
        if (it == tosNames.end()) it = tosNames.emplace(path, tosText(media::inspectPath(path, true))).first;
        return it->second;
    }
};

SetUpReader::SetUpReader(platform::TextFiles& files) : files_(files), state_(std::make_unique<State>()) {}
SetUpReader::~SetUpReader() = default;

void SetUpReader::forgetTosImages() { state_->tosNames.clear(); }

LibraryRow SetUpReader::read(const std::string& path) {
    std::string text;
    if (const platform::Outcome outcome = files_.read(path, text); !outcome) {
        LibraryRow row;
        row.kind = RowKind::SetUp;
        row.path = path;
        row.folder = std::string(folderOf(path));
        row.name = setUpName(path);
        row.failure = outcome.error;
        row.openFailed = true;
        return row;
    }
    return fromText(path, text);
}

LibraryRow SetUpReader::fromText(const std::string& path, std::string_view text) {
    LibraryRow row;
    row.kind = RowKind::SetUp;
    row.path = path;
    row.folder = std::string(folderOf(path));
    row.name = setUpName(path);

    // The controls concerned, as a freshly started window has them; then each
    // record assigned in order, with the rules that change them: a TOS box
    // whose text changes makes its slot the default, a drive check box set to
    // 1 empties its Diskette box, an option button clears the others of its
    // group, and every one of these acts only on a real change.
    std::array<std::string, kTosSlots> tos{};
    int defaultTos = -1;
    std::string diskA, diskB, emulatorFolder;
    std::int32_t stDisk = 0, disableB = 0;
    int memory = 0; // opt1MB is set at design time

    config::ConfigValues& values = state_->values;
    config::ConfigReader reader(state_->record, text);
    config::ConfigReader::Step step;
    while ((step = reader.next(values)) == config::ConfigReader::Step::Record) {
        diskA = values.texts[kDisketteA];
        diskB = values.texts[kDisketteB];
        for (std::size_t slot = 0; slot < kTosSlots; ++slot) {
            const std::string_view given = values.texts[kTos100 + slot];
            if (given != tos[slot]) {
                tos[slot] = given;
                defaultTos = static_cast<int>(slot);
            }
        }
        emulatorFolder = values.texts[kPaCifiST];
        if (values.numbers[kSTdisk] != stDisk) {
            stDisk = values.numbers[kSTdisk];
            if (stDisk == 1) diskA.clear();
        }
        if (values.numbers[kDisableB] != disableB) {
            disableB = values.numbers[kDisableB];
            if (disableB == 1) diskB.clear();
        }
        for (std::size_t option = 0; option < kMemoryOptions; ++option) {
            if (values.numbers[k1MB + option] != 0)
                memory = static_cast<int>(option);
            else if (memory == static_cast<int>(option))
                memory = -1;
        }
    }
    if (step == config::ConfigReader::Step::Problem) {
        row.failure = config::describe(reader.problem());
        return row;
    }

    // The emulator is told to use the PC's drive for any value but 0.
    if (stDisk != 0) {
        row.diskA = kPcDriveA;
    } else if (!diskA.empty()) {
        row.diskA = std::string(leafOf(diskA));
        row.diskAPath = media::pathFromEmulatorFolder(diskA, emulatorFolder);
    }
    if (!diskB.empty()) {
        row.diskB = std::string(leafOf(diskB));
        row.diskBPath = media::pathFromEmulatorFolder(diskB, emulatorFolder);
    }
    if (defaultTos >= 0 && !tos[defaultTos].empty())
        row.tos = state_->tosName(media::pathFromEmulatorFolder(tos[defaultTos], emulatorFolder));
    // With no size chosen the emulator gets 14 MB, as the INI text says.
    row.memory = std::string(config::kConfigFields[k1MB + (memory < 0 ? 7 : memory)].label);
    return row;
}

std::string setUpName(std::string_view path) {
    std::string_view name = leafOf(path);
    if (isSetUpFile(name) && name.size() > 4) name.remove_suffix(4);
    return std::string(name);
}

bool isSetUpFile(std::string_view path) { return endsWithIgnoringCase(path, ".fwc"); }

bool isDiskImageFile(std::string_view path) {
    for (const std::string_view extension : {".st", ".msa", ".dim", ".stx"})
        if (endsWithIgnoringCase(path, extension)) return true;
    return false;
}

} // namespace fw::library
