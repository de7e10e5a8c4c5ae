#include "config/ConfigReader.h"

#include "emulator/FixedField.h"
#include "platform/TextEncoding.h"

namespace fw::config {

// How the reader takes a file.
//
// Records as the save command writes them: fields separated by commas, texts
// between double quotes, #TRUE# and #FALSE#, plain decimal numbers, CR LF
// after the last field. A field ends at a comma or a line end, so a record may
// run over several lines and a line may hold several records. A text runs to
// the next double quote: an inner quote ends it, and whatever follows it up to
// the next comma or line end is dropped.
//
// Hand-edited files:
// - Line ends may be CR LF, LF or CR. A UTF-8 byte order mark at the start is
//   skipped.
// - Spaces and tabs around a field are ignored; inside quotes they belong to
//   the text.
// - Blank lines and spaces between records and after the last record are
//   ignored. Inside a record every line end separates, so an empty line there
//   is an empty field.
// - A field without quotes is taken as written: in a text field it is the text
//   (so C:\TOS\tos.img works without quotes, and #TRUE# there is that text);
//   in any other field it must be empty, #TRUE# or #FALSE# (any case) or a
//   whole number, sign allowed, fractions refused. A double quote inside it is
//   refused, as is a quoted text in a field that is not a text.
// - A quoted text must close on its own line. No text may hold control
//   characters or a double quote.
// - Each text is decoded on its own: valid UTF-8 stays UTF-8, a text that is
//   not valid UTF-8 is taken as Windows-1252 (a path typed on a Windows
//   system), so one such text does not change how the others read.
// - A file that holds a NUL byte, or starts with a UTF-16 or UTF-32
//   byte-order mark, is binary or UTF-16 text, not a configuration file.
// - A record that the end of the file cuts short is refused, also when it
//   ends in a comma or a line end.
// - Values are checked against their controls: a check box takes 0, 1 or 2
//   (#TRUE# counts as -1 and is refused, #FALSE# and empty as 0); a slider
//   takes only values in its range, an empty one counting as 0.
// - Field 50 is read as text, kept in 3 characters, and the number in them is
//   taken with the spaces around it ignored: "1000" keeps "100".
//
// Anything else stops the reader with a ReadProblem naming the line, the field
// and what is wrong; the commands then assign nothing.

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole decimal number with an optional sign. Long digit runs saturate,
// which is far outside every range that is checked afterwards.
bool parseWhole(std::string_view text, long long& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    constexpr long long kCap = 1'000'000'000'000LL;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        if (number < kCap) number = number * 10 + (c - '0');
    }
    value = negative ? -number : number;
    return true;
}

std::string quotedText(std::string_view text) { return "a quoted text (\"" + shown(text) + "\")"; }

// Binary data, or text in UTF-16 or UTF-32: both hold NUL bytes or start
// with their byte-order mark.
bool isBinaryOrWideText(std::string_view text) {
    return text.find('\0') != std::string_view::npos || text.substr(0, 2) == "\xFF\xFE" ||
           text.substr(0, 2) == "\xFE\xFF";
}

} // namespace

std::string describe(const ReadProblem& problem) {
    if (problem.wholeFile) return problem.what;
    return "line " + std::to_string(problem.line) + ", " + fieldLabel(kConfigFields.at(problem.field)) +
           ": " + problem.what;
}

ConfigReader::ConfigReader(const ConfigRecord& record, std::string_view text) : record_(record), text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (isBinaryOrWideText(text_)) {
        problem_ = {1, 0, "it is not a Fenwarde configuration file (it holds binary data, or text in UTF-16)",
                    true};
        stopped_ = true;
    }
}

bool ConfigReader::fail(std::size_t line, std::size_t field, std::string what) {
    problem_ = {line, field, std::move(what)};
    stopped_ = true;
    return false;
}

void ConfigReader::skipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

ConfigReader::Step ConfigReader::next(ConfigValues& values) {
    if (stopped_) return problem_.what.empty() ? Step::End : Step::Problem;

    while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_]))) {
        if (isLineEnd(text_[pos_]))
            skipLineEnd();
        else
            ++pos_;
    }
    if (pos_ >= text_.size()) {
        stopped_ = true;
        return Step::End;
    }

    Separator separator = Separator::Comma;
    Token token;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        // A field that would begin at the end of the file is missing, also
        // after a final comma or line end.
        if (separator == Separator::EndOfText || pos_ >= text_.size()) {
            // Named on the line of the last field that is there.
            fail(token.line, field,
                 "missing: the file ends after field " + std::to_string(field) + " of this record");
            return Step::Problem;
        }
        if (!readField(field, token, separator)) return Step::Problem;
        if (!convert(field, token, values)) return Step::Problem;
    }
    ++records_;
    return Step::Record;
}

bool ConfigReader::readField(std::size_t field, Token& token, Separator& separator) {
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    token = Token{};
    token.line = line_;

    if (pos_ < text_.size() && text_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        std::size_t end = start;
        while (end < text_.size() && text_[end] != '"' && !isLineEnd(text_[end]))
            ++end;
        if (end >= text_.size() || text_[end] != '"')
            return fail(line_, field, "the text has no closing double quote on its line");
        token.kind = Token::Kind::Quoted;
        token.text = text_.substr(start, end - start);
        // An inner quote ended the text; the rest up to the separator is dropped.
        pos_ = end + 1;
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        token.text = trimmed(text_.substr(start, pos_ - start));
        if (token.text.find('"') != std::string_view::npos)
            return fail(line_, field, "a double quote may only begin a text: " + shown(token.text));
        if (token.text.empty()) {
            token.kind = Token::Kind::Empty;
        } else if (platform::equalsIgnoringAsciiCase(token.text, "#TRUE#") ||
                   platform::equalsIgnoringAsciiCase(token.text, "#FALSE#")) {
            token.kind = Token::Kind::Truth;
            token.truth = token.text.size() == 6;
        } else {
            token.kind = Token::Kind::Plain;
        }
    }

    if (pos_ >= text_.size()) {
        separator = Separator::EndOfText;
    } else if (text_[pos_] == ',') {
        ++pos_;
        separator = Separator::Comma;
    } else {
        skipLineEnd();
        separator = Separator::LineEnd;
    }
    return true;
}

bool ConfigReader::convert(std::size_t field, const Token& token, ConfigValues& values) {
    using Kind = Token::Kind;
    const ConfigField& f = record_.field(field);
    if (field == kFieldCount - 1) return convertLastField(field, token, values);

    long long number = 0;
    switch (f.kind) {
    case FieldKind::Text: {
        // One pass for the usual valid UTF-8 text; a text that is not UTF-8
        // is decoded and checked again.
        values.texts[field] = token.text;
        auto problem = textProblem(token.text);
        if (problem && !platform::isValidUtf8(token.text)) {
            values.decoded[field] = platform::windows1252ToUtf8(token.text);
            values.texts[field] = values.decoded[field];
            problem = textProblem(values.texts[field]);
        }
        if (problem) return fail(token.line, field, *problem);
        return true;
    }

    case FieldKind::Option:
        if (token.kind == Kind::Quoted)
            return fail(token.line, field,
                        quotedText(token.text) + " is not an option value (#TRUE# or #FALSE#)");
        if (token.kind == Kind::Truth) {
            number = token.truth;
        } else if (token.kind == Kind::Plain) {
            if (!parseWhole(token.text, number))
                return fail(token.line, field,
                            shown(token.text) + " is not an option value (#TRUE# or #FALSE#)");
        }
        values.numbers[field] = number != 0 ? 1 : 0;
        return true;

    case FieldKind::CheckBox:
        if (token.kind == Kind::Quoted)
            return fail(token.line, field, quotedText(token.text) + " is not a check box value (0, 1 or 2)");
        if (token.kind == Kind::Truth) number = token.truth ? -1 : 0;
        if ((token.kind == Kind::Plain && !parseWhole(token.text, number)) ||
            !forms::CheckBox::isValidValue(number))
            return fail(token.line, field, shown(token.text) + " is not a check box value (0, 1 or 2)");
        values.numbers[field] = static_cast<std::int32_t>(number);
        return true;

    case FieldKind::Slider: {
        const forms::Slider& slider = record_.slider(field);
        if (token.kind == Kind::Quoted)
            return fail(token.line, field, quotedText(token.text) + " is not a slider value");
        if (token.kind == Kind::Truth) number = token.truth ? -1 : 0;
        if (token.kind == Kind::Plain && !parseWhole(token.text, number))
            return fail(token.line, field, shown(token.text) + " is not a whole number");
        if (!slider.inRange(number))
            return fail(token.line, field,
                        (token.kind == Kind::Empty ? std::string("an empty value counts as 0, which")
                                                   : shown(token.text)) +
                            " is outside the slider's range " + std::to_string(slider.min()) + " to " +
                            std::to_string(slider.max()));
        values.numbers[field] = static_cast<std::int32_t>(number);
        return true;
    }
    }
    return true;
}

bool ConfigReader::convertLastField(std::size_t field, const Token& token, ConfigValues& values) {
    emulator::FixedField kept(kLastFieldWidth);
    kept.store(token.text);
    const std::string_view digits = trimmed(kept.read());
    const std::string cut = digits == trimmed(token.text)
                                ? std::string()
                                : "; the field keeps only its first 3 characters of " + shown(token.text);
    long long number = 0;
    if (digits.empty())
        return fail(token.line, field,
                    "no number" + (token.text.empty() ? std::string(": the field is empty") : cut));
    if (!parseWhole(digits, number) || !forms::CheckBox::isValidValue(number))
        return fail(token.line, field, shown(digits) + " is not a check box value (0, 1 or 2)" + cut);
    values.numbers[field] = static_cast<std::int32_t>(number);
    return true;
}

} // namespace fw::config
