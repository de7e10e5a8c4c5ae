#pragma once

#include "config/ConfigRecord.h"

#include <optional>
#include <string>

namespace fw::config {

// Appends one configuration record of the form's present values to `out`:
// the 50 fields by the rule of their kind, separated by commas, then CR LF.
void appendRecord(std::string& out, const ConfigRecord& record);

std::string writeRecord(const ConfigRecord& record);

// The first text field whose value a record cannot hold (see textProblem),
// described as "field 6 (Harddisk 1 on Locations): the text holds a line break", or nothing
// when every field can be written.
std::optional<std::string> unwritableField(const ConfigRecord& record);

} // namespace fw::config
