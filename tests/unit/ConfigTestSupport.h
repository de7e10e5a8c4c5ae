#pragma once

// Helpers shared by the configuration file tests and the load fuzzer.

#include "config/ConfigRecord.h"
#include "settings/LaunchSettings.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw::test {

// Everything the form shows: every control's value, text or caption and
// enabled state, the preview with its selection, and the values beside.
inline std::vector<std::string> formState(const settings::LaunchSettings& s) {
    std::vector<std::string> state;
    for (const forms::Control* c : s.controls()) {
        std::string line = c->name() + (c->enabled() ? " on: " : " off: ");
        if (auto* t = dynamic_cast<const forms::TextBox*>(c))
            line += "\"" + t->text() + "\"";
        else if (auto* k = dynamic_cast<const forms::CheckBox*>(c))
            line += std::to_string(k->value());
        else if (auto* o = dynamic_cast<const forms::OptionButton*>(c))
            line += o->value() ? "true" : "false";
        else if (auto* d = dynamic_cast<const forms::Slider*>(c))
            line += std::to_string(d->value());
        else if (auto* l = dynamic_cast<const forms::Label*>(c))
            line += "\"" + l->caption() + "\"";
        else if (auto* b = dynamic_cast<const forms::TabControl*>(c))
            line += std::to_string(b->tab());
        else if (auto* list = dynamic_cast<const forms::ListBox*>(c)) {
            line += "selected " + std::to_string(list->listIndex());
            for (const auto& item : list->items())
                line += "\n  " + item;
        }
        state.push_back(line);
    }
    state.push_back("TruecolorFlag " + std::to_string(s.TruecolorFlag));
    state.push_back("Mousecom " + std::to_string(s.Mousecom));
    return state;
}

// The values of the 50 configuration fields, as "name=value", read straight
// from the controls.
inline std::vector<std::string> fieldValues(const settings::LaunchSettings& s) {
    std::vector<std::string> values;
    for (const auto& field : config::kConfigFields) {
        const forms::Control* c = s.find(field.name);
        std::string value;
        if (auto* t = dynamic_cast<const forms::TextBox*>(c))
            value = t->text();
        else if (auto* k = dynamic_cast<const forms::CheckBox*>(c))
            value = std::to_string(k->value());
        else if (auto* o = dynamic_cast<const forms::OptionButton*>(c))
            value = o->value() ? "true" : "false";
        else if (auto* d = dynamic_cast<const forms::Slider*>(c))
            value = std::to_string(d->value());
        values.push_back(std::string(field.name) + "=" + value);
    }
    return values;
}

// The 50 fields of the record of a started form whose launcher directory is
// C:\FENWARDE, as written.
inline std::vector<std::string> startupFields() {
    return {"#TRUE#",  "#FALSE#", "#FALSE#", "\"\"",   "\"\"",    "\"\"",    "\"\"",    "\"\"",
            "\"\"",    "\"\"",    "\"\"",    "\"\"",   "\"\"",    "\"\"",    "\"\"",    "\"C:\\FENWARDE\"",
            "0",       "0",       "1",       "0",      "#TRUE#",  "#FALSE#", "0",       "#TRUE#",
            "#FALSE#", "#FALSE#", "#FALSE#", "#TRUE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#",
            "#FALSE#", "#FALSE#", "#FALSE#", "0",      "0",       "255",     "0",       "0",
            "0",       "#FALSE#", "#FALSE#", "5",      "0",       "0",       "2",       "0",
            "0",       "0"};
}

// The startup record with some fields replaced, by setting name, written as
// they stand; the record ends with CR LF.
inline std::string recordWith(const std::map<std::string, std::string>& changes = {}) {
    std::vector<std::string> fields = startupFields();
    for (const auto& [name, text] : changes) {
        bool found = false;
        for (const auto& field : config::kConfigFields)
            if (field.name == name) {
                fields[static_cast<std::size_t>(field.number - 1)] = text;
                found = true;
            }
        if (!found) throw std::invalid_argument("no configuration field " + name);
    }
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i)
        record += (i ? "," : "") + fields[i];
    return record + "\r\n";
}

} // namespace fw::test
