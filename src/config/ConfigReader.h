#pragma once

#include "config/ConfigRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw::config {

// One record, read and converted, ready to be assigned.
struct ConfigValues {
    ConfigValues() = default;
    // `texts` may point into `decoded`, so a copy would point into the original.
    ConfigValues(const ConfigValues&) = delete;
    ConfigValues& operator=(const ConfigValues&) = delete;

    // Options as 0 or 1, check boxes and sliders as their value.
    std::array<std::int32_t, kFieldCount> numbers{};
    // Text fields: views into the text given to the reader, or into `decoded`
    // for a text that was not UTF-8.
    std::array<std::string_view, kFieldCount> texts{};
    std::array<std::string, kFieldCount> decoded{};
};

// What is wrong with a file, and where.
struct ReadProblem {
    std::size_t line = 0;  // 1-based
    std::size_t field = 0; // index into kConfigFields
    std::string what;
    bool wholeFile = false; // the file as a whole is wrong: no line or field
};

// "line 1, field 17 (Use PC A: As ST A on Locations): 3 is not a check box
// value (0, 1 or 2)"; for a problem of the whole file, `what` alone.
std::string describe(const ReadProblem& problem);

// Reads configuration records from the text of a file, one after the other,
// converting each field to its kind and checking it against its control
// (check box values 0 to 2, the slider's range). It assigns nothing.
class ConfigReader {
public:
    enum class Step { Record, End, Problem };

    ConfigReader(const ConfigRecord& record, std::string_view text);

    // Reads the next record into `values`. After Problem or End the reader
    // stays where it is.
    Step next(ConfigValues& values);

    const ReadProblem& problem() const { return problem_; }
    std::size_t recordsRead() const { return records_; }

private:
    enum class Separator { Comma, LineEnd, EndOfText };
    struct Token {
        enum class Kind { Empty, Truth, Quoted, Plain } kind = Kind::Empty;
        std::string_view text; // as written, without the quotes
        bool truth = false;
        std::size_t line = 0;
    };

    bool readField(std::size_t field, Token& token, Separator& separator);
    bool convert(std::size_t field, const Token& token, ConfigValues& values);
    bool convertLastField(std::size_t field, const Token& token, ConfigValues& values);
    void skipLineEnd();
    bool fail(std::size_t line, std::size_t field, std::string what);

    const ConfigRecord& record_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t records_ = 0;
    bool stopped_ = false;
    ReadProblem problem_;
};

} // namespace fw::config
