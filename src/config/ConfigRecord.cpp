/*
 * Ties the field table to the live controls of one form. The constructor looks up a control for
 * each table row by name and kind and keeps a plain pointer to it, and the typed accessors hand
 * that control back, so values are read at the time of use. The form's controls must therefore
 * outlive the record. Beside this stand the text helpers: the check for what a text field can
 * hold, and the wording for messages.
 */
#include "config/ConfigRecord.h"

#include "platform/TextEncoding.h"

#include <stdexcept>

namespace fw::config {

namespace {

template <typename T> T* resolve(const settings::LaunchSettings& settings, const ConfigField& field) {
    T* control = settings.find<T>(field.name);
    if (control == nullptr)
        throw std::logic_error("the form has no control " + std::string(field.name) + " of its kind");
    return control;
}

using platform::utf8SequenceLength;

// Takes an unsigned char because UTF-8 bytes from 0x80 up would be negative as a signed char and
// count as control characters.
bool isControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

std::string hexByte(unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {'\\', 'x', digits[c >> 4], digits[c & 0x0F]};
}

} // namespace

ConfigRecord::ConfigRecord(const settings::LaunchSettings& settings) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const ConfigField& f = kConfigFields[i];
        switch (f.kind) {
        case FieldKind::Option:
            controls_[i] = resolve<forms::OptionButton>(settings, f);
            break;
        case FieldKind::CheckBox:
            controls_[i] = resolve<forms::CheckBox>(settings, f);
            break;
        case FieldKind::Text:
            controls_[i] = resolve<forms::TextBox>(settings, f);
            break;
        case FieldKind::Slider:
            controls_[i] = resolve<forms::Slider>(settings, f);
            break;
        }
    }
}

// The cast is valid only for the kind the constructor stored at this index; at() throws for an
// index of 50 or more but does not check the kind.
forms::OptionButton& ConfigRecord::option(std::size_t index) const {
    return *static_cast<forms::OptionButton*>(controls_.at(index));
}
forms::CheckBox& ConfigRecord::checkBox(std::size_t index) const {
    return *static_cast<forms::CheckBox*>(controls_.at(index));
}
forms::TextBox& ConfigRecord::text(std::size_t index) const {
    return *static_cast<forms::TextBox*>(controls_.at(index));
}
forms::Slider& ConfigRecord::slider(std::size_t index) const {
    return *static_cast<forms::Slider*>(controls_.at(index));
}

std::optional<std::string> textProblem(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tested before isControl, which also matches CR and LF, so that a line break gets its own
        // message.
        if (c == '\r' || c == '\n') return "the text holds a line break";
        if (c == '"') return "the text holds a double quote";
        if (isControl(c)) return "the text holds the control character " + hexByte(c);
        const std::size_t length = utf8SequenceLength(text.substr(i));
        if (length == 0) return "the text holds the byte " + hexByte(c) + ", which is not a character";
        i += length;
    }
    return std::nullopt;
}

std::string shown(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The limit counts characters, not bytes, and an escape such as \x1F counts as one. The
        // test runs only while text is left, so a piece of exactly 40 characters gets no dots.
        if (characters == maxCharacters) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = isControl(c) ? 0 : utf8SequenceLength(text.substr(i));
        if (length == 0) {
            out += hexByte(c);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++characters;
    }
    return out;
}

std::string fieldLabel(const ConfigField& field) {
    return "field " + std::to_string(field.number) + " (" + std::string(field.label) + " on " +
           std::string(field.tab) + ")";
}

} // namespace fw::config
