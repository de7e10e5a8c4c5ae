/*
 * Turns the launch settings into the lines of the emulator's INI and later into the text of the
 * file. The controls are first copied into value fields, which pad and cut them; the lines then go
 * into the preview list, while pathLines_ notes the position of those that name a path. The file's
 * text comes from walking list and table side by side and putting mapped paths in. Both therefore
 * have to be emptied together, and the Tos lines, which are only ever appended, need a freshly
 * composed list.
 */
#include "emulator/IniComposer.h"

#include "platform/Memory.h"

#include <charconv>

namespace fw::emulator {

namespace {

std::string_view yesNo(bool on) { return on ? "Yes" : "No"; }

// Plain decimal digits of a non-negative value.
struct Decimal {
    // The buffer's 24 bytes hold the longest 64-bit long, 20 characters with its sign, so the
    // conversion cannot run out of room and its error code is not looked at.
    explicit Decimal(long value) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        length = static_cast<std::size_t>(result.ptr - buffer);
    }
    // Points into this object. The temporaries passed to add live until that call has returned,
    // but a view kept longer would dangle.
    std::string_view view() const { return {buffer, length}; }
    char buffer[24];
    std::size_t length;
};

} // namespace

// Each store pads to the field's width, and the INI lines carry those spaces: "No" in a field of
// width 3 is read back as "No ", and "line" in Render as ten characters.
void IniComposer::lstif() {
    f_.YmrecordSwitch.store(s_.chkYMrec.value() == 1 ? "/ymrecord" : "");
    f_.MaxspeedSwitch.store(s_.chkMaxSpeed.value() == 1 ? "/maxspeed" : "");
    s_.TruecolorFlag = s_.chkTruecolor.value() != 0 ? 1 : 0;

    // A path line: the key and the path, or only spaces while the path is empty.
    const auto pathLine = [](FixedField& field, std::string_view key, const forms::TextBox& path) {
        // Without this case an unset drive would leave the bare key, such as "Mount=", in its
        // line.
        if (path.text().empty())
            field.store("");
        else
            field.store(key, path.text());
    };
    pathLine(f_.Mount1, "Mount=", s_.txtHd1);
    pathLine(f_.Mount2, "Mount=", s_.txtHd2);
    pathLine(f_.Mount3, "Mount=", s_.txtHd3);
    pathLine(f_.Mount4, "Mount=", s_.txtHd4);
    pathLine(f_.ImageA, "Image = ", s_.txtDisketteA);
    pathLine(f_.ImageB, "Image = ", s_.txtDisketteB);

    f_.Fastvideo.store(yesNo(s_.chkFastvideo.value() != 0));
    f_.Truecolor.store(yesNo(s_.TruecolorFlag != 0));
    f_.Monochrome.store(yesNo(s_.optMonochrome.value()));

    if (s_.optScreenMode.value())
        f_.Render.store("screen");
    else if (s_.optLineMode.value())
        f_.Render.store("line");
    else if (s_.optCustomMode.value())
        f_.Render.store("custom");
    else
        f_.Render.store("mixed"); // also when no render option is selected

    f_.Leds.store(yesNo(s_.chkLED.value() != 0));
    f_.Sound.store(yesNo(s_.chkSoundchip.value() != 0));
    f_.Samples.store(yesNo(s_.chkSamples.value() != 0));

    // The first selected of the seven smaller sizes; 14 when none of them is.
    const std::pair<const forms::OptionButton*, std::string_view> sizes[] = {
        {&s_.opt1MB, "1"}, {&s_.opt2MB, "2"},   {&s_.opt4MB, "4"},   {&s_.opt6MB, "6"},
        {&s_.opt8MB, "8"}, {&s_.opt10MB, "10"}, {&s_.opt12MB, "12"},
    };
    std::string_view ramsize = "14";
    for (const auto& [option, megabytes] : sizes) {
        if (option->value()) {
            ramsize = megabytes;
            break;
        }
    }
    f_.Ramsize.store(ramsize);

    f_.Serial.store(yesNo(s_.chkSerial.value() != 0));
    f_.Parallel.store(yesNo(s_.chkParallel.value() != 0));
    f_.Joystick.store(yesNo(s_.chkJoystick.value() != 0));

    if (s_.chkIntMouse.value() != 0) {
        f_.Internalmouse.store("Yes");
        // Every choice other than optCom1 counts as port 2, also when no port is selected.
        s_.Mousecom = s_.optCom1.value() ? 1 : 2;
    } else {
        f_.Internalmouse.store("No"); // Mousecom keeps its value
    }

    f_.Pcdrive.store(yesNo(s_.chkSTdisk.value() != 0));
    f_.Autorun.store(yesNo(s_.chkAutorun.value() != 0));
}

void IniComposer::add(std::string_view fixed, std::string_view value) { s_.lstINI.addItem(fixed, value); }

void IniComposer::giveBackSpareStorage() {
    // When the list had nothing to release, the table is left alone too and keeps its capacity for
    // the next composition.
    if (!s_.lstINI.releaseSpareStorage()) return;
    // The table of path lines grew with the list: its room goes as well.
    pathLines_.shrink_to_fit();
    // Comes last, after both the list and the table have let go of their storage.
    platform::returnFreedMemory();
}

// The fields have to be filled before they are read below. List and table are cleared together
// because each PathLine holds a position in the list; an entry left from the last composition
// would point at an unrelated line.
void IniComposer::lstINIflik() {
    lstif();
    forms::ListBox& list = s_.lstINI;
    list.clear();
    pathLines_.clear();
    list.addItem(kFirstComment);
    list.addItem(kSecondComment);
    list.addItem("");
    list.addItem("[Video]");
    list.addItem("");
    add("Monochrome = ", f_.Monochrome.read());
    add("Refreshrate = ", Decimal(s_.sldFrame.value()).view());
    add("Fastvideo = ", f_.Fastvideo.read());
    add("Truecolor = ", f_.Truecolor.read());
    add("Render = ", f_.Render.read());
    list.addItem("");
    list.addItem("[System]");
    list.addItem("");
    add("Pcdrive = ", f_.Pcdrive.read());
    list.addItem("");
    add("Autorun= ", f_.Autorun.read());
    list.addItem("");
    add("Ramsize = ", f_.Ramsize.read());
    list.addItem("");
    add("Kbdelay = ", Decimal(s_.sldDelay.value()).view());
    add("Leds = ", f_.Leds.read());
    list.addItem("");
    list.addItem("68030 = No");
    list.addItem("");
    add("Sound = ", f_.Sound.read());
    add("Samples = ", f_.Samples.read());
    add("Volume = ", Decimal(s_.sldVol.value()).view());
    list.addItem("");
    add("Serial = ", f_.Serial.read());
    add("Parallel = ", f_.Parallel.read());
    add("Internalmouse = ", f_.Internalmouse.read());
    // Written whether or not the internal mouse is on; when it is off, this is the port from an
    // earlier composition or setting.
    add("Mousecom = ", Decimal(s_.Mousecom).view());
    add("Sensibility = ", Decimal(s_.sldSens.value()).view());
    add("Joystick = ", f_.Joystick.read());
    list.addItem("");
    list.addItem("[Loacations]");
    list.addItem("");
    // A drive without a path still takes up its line, as 255 spaces, so the lines after it stay at
    // the same positions whatever is set.
    addPathLine(f_.Mount1, "Mount=", IniPath::Hd1, s_.txtHd1.text());
    addPathLine(f_.Mount2, "Mount=", IniPath::Hd2, s_.txtHd2.text());
    addPathLine(f_.Mount3, "Mount=", IniPath::Hd3, s_.txtHd3.text());
    addPathLine(f_.Mount4, "Mount=", IniPath::Hd4, s_.txtHd4.text());
    list.addItem("");
    addPathLine(f_.ImageA, "Image = ", IniPath::FloppyA, s_.txtDisketteA.text());
    addPathLine(f_.ImageB, "Image = ", IniPath::FloppyB, s_.txtDisketteB.text());
    list.addItem("");
}

// Appends the field's line and remembers the path it names.
void IniComposer::addPathLine(const FixedField& field, std::string_view key, IniPath role,
                              const std::string& path) {
    // A drive line without a path is kept too: a start may put a disk of the
    // game's set there.
    if (!path.empty() || role == IniPath::FloppyB)
        pathLines_.push_back({s_.lstINI.count(), role, key, field.width(), path});
    s_.lstINI.addItem(field.read());
}

// Must build the line exactly as the composition did, since iniText compares the two. With width
// 255, "Mount=" takes 6 characters and leaves 249 for the path; a longer one is cut. Tos lines
// have width 0 and are never cut.
std::string IniComposer::render(const PathLine& line, const std::string& path) {
    if (line.width == 0) return std::string(line.key) + path;
    FixedField field(line.width);
    // As lstif writes it: only spaces while there is no path.
    if (path.empty())
        field.store("");
    else
        field.store(line.key, path);
    return field.read();
}

std::vector<NamedPath> IniComposer::namedPaths() const {
    std::vector<NamedPath> paths;
    paths.reserve(pathLines_.size());
    // Drops entries beyond the end of a list that has since become shorter, and the pathless
    // floppy B entry. Unlike iniText, it does not compare the line's text.
    for (const PathLine& line : pathLines_)
        if (line.index < s_.lstINI.count() && !line.path.empty()) paths.push_back({line.role, line.path});
    return paths;
}

// One pass is enough because both sequences are in list order: next moves forward only and stops
// at the first entry that is not before line i. The mapping gets the full path, not the cut one,
// and its result is cut to the width again. For floppy B it may get an empty path.
std::string IniComposer::iniText(const PathMapping& mapping) const {
    const auto& list = s_.lstINI;
    std::string text;
    auto next = pathLines_.begin();
    for (std::size_t i = 0; i < list.count(); ++i) {
        while (next != pathLines_.end() && next->index < i)
            ++next;
        const std::string& item = list.item(i);
        // A line is mapped only while it is still the one composed from the path.
        if (next != pathLines_.end() && next->index == i && render(*next, next->path) == item)
            text += render(*next, mapping.map(next->role, next->path));
        else
            text += item;
        text += "\r\n";
    }
    return text;
}

// The enabled state is updated even when no default is chosen, but then no Tos line is added at
// all, not even for slots that have a path.
void IniComposer::lstTos() {
    const auto& slots = s_.tosSlots();
    for (const settings::TosSlot& slot : slots)
        slot.defaultOption->setEnabled(!slot.path->text().empty());

    const settings::TosSlot* defaultSlot = nullptr;
    for (const settings::TosSlot& slot : slots) {
        if (slot.defaultOption->value()) {
            defaultSlot = &slot;
            break;
        }
    }
    if (defaultSlot == nullptr) return;

    // The TOS roles come first, in the order of the slots.
    static_assert(static_cast<int>(IniPath::Tos100) == 0 && static_cast<int>(IniPath::Tos206) == 4);
    const auto addTos = [&](const settings::TosSlot& slot) {
        // The slot's position in the array is its role: slot 2 becomes Tos104. Reordering the
        // slots or the enum would attach paths to the wrong setting.
        const auto role = static_cast<IniPath>(&slot - slots.data());
        // Has to come before add, while count() is still the position that the new line will get.
        pathLines_.push_back({s_.lstINI.count(), role, "Tos = ", 0, slot.path->text()});
        add("Tos = ", slot.path->text());
    };
    for (const settings::TosSlot& slot : slots)
        if (&slot != defaultSlot && !slot.path->text().empty()) addTos(slot);
    // A default slot without a path adds nothing; the other slots' lines then stand alone.
    if (!defaultSlot->path->text().empty()) addTos(*defaultSlot);
}

} // namespace fw::emulator
