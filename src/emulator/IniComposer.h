#pragma once

#include "emulator/IniPaths.h"
#include "emulator/IniValueFields.h"
#include "settings/LaunchSettings.h"

#include <string>
#include <vector>

namespace fw::emulator {

// Renders the launch settings as the emulator's INI lines in the preview list
// lstINI. A full composition is lstINIflik followed at once by lstTos.
class IniComposer {
public:
    IniComposer(settings::LaunchSettings& settings, IniValueFields& fields) : s_(settings), f_(fields) {}

    // Fills the value fields, TruecolorFlag and (while the internal mouse is on) Mousecom.
    void lstif();
    // Runs lstif, empties lstINI and appends the 45 lines up to the drive images.
    void lstINIflik();
    // Enables each default-TOS option whose path is set, then appends the
    // "Tos = " lines with the default last. Never clears the list.
    void lstTos();
    // Afterwards, storage that a long run of appended lines left behind is
    // handed back (see ListBox::releaseSpareStorage).
    void fullComposition() {
        lstINIflik();
        lstTos();
        giveBackSpareStorage();
    }

    static constexpr std::string_view kFirstComment = "; This PaCifiST ini was made with Fenwarde";
    static constexpr std::string_view kSecondComment =
        "; Fenwarde, the PaCifiST launcher, by the Fenwarde developers";

    // Room held for the paths that preview lines name.
    std::size_t pathLineCapacity() const { return pathLines_.capacity(); }

    // The paths that the preview's lines name, in list order.
    std::vector<NamedPath> namedPaths() const;

    // The preview as the file holds it (every line followed by CR LF), with
    // `mapping` applied to each path that a line names; every other byte is
    // the preview's. The identity mapping gives the preview itself.
    std::string iniText(const PathMapping& mapping) const;

private:
    // A preview line that names a path: its key and, for the fixed-width
    // drive lines, the width it is padded and cut to (0: written whole).
    struct PathLine {
        std::size_t index;
        IniPath role;
        std::string_view key;
        std::size_t width;
        std::string path;
    };

    void giveBackSpareStorage();
    void add(std::string_view fixed, std::string_view value);
    void addPathLine(const FixedField& field, std::string_view key, IniPath role, const std::string& path);
    static std::string render(const PathLine& line, const std::string& path);

    std::vector<PathLine> pathLines_; // in list order, since the last lstINIflik

    settings::LaunchSettings& s_;
    IniValueFields& f_;
};

} // namespace fw::emulator
