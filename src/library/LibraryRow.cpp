/*
 * Formats a time as a local date, and a row's failure as a full message.
 */
#include "library/LibraryRow.h"

#include "config/ConfigRecord.h"

#include <cstdio>
#include <ctime>

namespace fw::library {

std::string isoDate(std::int64_t secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
#ifdef _WIN32
    // The two calls take their arguments in opposite order and signal failure differently; either
    // failure gives an empty string.
    if (localtime_s(&local, &when) != 0) return {};
#else
    if (localtime_r(&when, &local) == nullptr) return {};
#endif
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string loadFailureMessage(const LibraryRow& row) {
    if (row.readable()) return {};
    const std::string quoted = "\"" + config::shown(row.path, 260) + "\"";
    if (row.openFailed) return "Could not open " + quoted + ": " + row.failure + ".";
    return "Could not load " + quoted + ": " + row.failure + ". No setting was changed.";
}

} // namespace fw::library
