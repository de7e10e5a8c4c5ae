#include "emulator/IniComposer.h"

#include <charconv>

namespace fw::emulator {

namespace {

std::string_view yesNo(bool on) { return on ? "Yes" : "No"; }

// Plain decimal digits of a non-negative value.
struct Decimal {
    explicit Decimal(long value) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        length = static_cast<std::size_t>(result.ptr - buffer);
    }
    std::string_view view() const { return {buffer, length}; }
    char buffer[24];
    std::size_t length;
};

} // namespace

void IniComposer::lstif() {
    f_.YmrecordSwitch.store(s_.chkYMrec.value() == 1 ? "/ymrecord" : "");
    f_.MaxspeedSwitch.store(s_.chkMaxSpeed.value() == 1 ? "/maxspeed" : "");
    s_.TruecolorFlag = s_.chkTruecolor.value() != 0 ? 1 : 0;

    // A path line: the key and the path, or only spaces while the path is empty.
    const auto pathLine = [](FixedField& field, std::string_view key, const forms::TextBox& path) {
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
        s_.Mousecom = s_.optCom1.value() ? 1 : 2;
    } else {
        f_.Internalmouse.store("No"); // Mousecom keeps its value
    }

    f_.Pcdrive.store(yesNo(s_.chkSTdisk.value() != 0));
    f_.Autorun.store(yesNo(s_.chkAutorun.value() != 0));
}

void IniComposer::add(std::string_view fixed, std::string_view value) { s_.lstINI.addItem(fixed, value); }

void IniComposer::lstINIflik() {
    lstif();
    forms::ListBox& list = s_.lstINI;
    list.clear();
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
    add("Mousecom = ", Decimal(s_.Mousecom).view());
    add("Sensibility = ", Decimal(s_.sldSens.value()).view());
    add("Joystick = ", f_.Joystick.read());
    list.addItem("");
    list.addItem("[Loacations]");
    list.addItem("");
    list.addItem(f_.Mount1.read());
    list.addItem(f_.Mount2.read());
    list.addItem(f_.Mount3.read());
    list.addItem(f_.Mount4.read());
    list.addItem("");
    list.addItem(f_.ImageA.read());
    list.addItem(f_.ImageB.read());
    list.addItem("");
}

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

    for (const settings::TosSlot& slot : slots)
        if (&slot != defaultSlot && !slot.path->text().empty()) add("Tos = ", slot.path->text());
    if (!defaultSlot->path->text().empty()) add("Tos = ", defaultSlot->path->text());
}

} // namespace fw::emulator
