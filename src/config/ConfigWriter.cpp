/*
 * Turns the form's present values into one line of a configuration file, walking the field table
 * in order. Writing does not check the texts; unwritableField does that separately, so call it
 * first.
 */
#include "config/ConfigWriter.h"

namespace fw::config {

void appendRecord(std::string& out, const ConfigRecord& record) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // Put before every field but the first, so the record has no trailing comma.
        if (i > 0) out += ',';
        switch (record.field(i).kind) {
        case FieldKind::Option:
            out += record.option(i).value() ? "#TRUE#" : "#FALSE#";
            break;
        case FieldKind::CheckBox:
            out += std::to_string(record.checkBox(i).value());
            break;
        case FieldKind::Slider:
            out += std::to_string(record.slider(i).value());
            break;
        case FieldKind::Text:
            // Written as it is: the format has no escapes.
            out += '"';
            out += record.text(i).text();
            out += '"';
            break;
        }
    }
    out += "\r\n";
}

std::string writeRecord(const ConfigRecord& record) {
    std::string out;
    appendRecord(out, record);
    return out;
}

std::optional<std::string> unwritableField(const ConfigRecord& record) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (record.field(i).kind != FieldKind::Text) continue;
        // Stops at the first bad field; an empty text passes, and is written as two quotes.
        if (auto problem = textProblem(record.text(i).text()))
            return fieldLabel(record.field(i)) + ": " + *problem;
    }
    return std::nullopt;
}

} // namespace fw::config
