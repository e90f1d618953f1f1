#include "console/terminal/TerminfoParameters.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "console/Decimal.h"

namespace vorlask {

namespace {

using Number = std::int64_t;

constexpr std::size_t kMostParameters = 9;
// Curses' stack is deeper, and for a text without %p it starts with the parameters on it:
// a text that needs more than this is left to curses.
constexpr std::size_t kStackDepth = 10;
// No terminal pads a number wider; wider ones are left to curses.
constexpr int kWidestField = 99;

bool fitsInt(Number number) { return number >= INT_MIN && number <= INT_MAX; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A printf conversion's flags, width and precision, from between the '%' and its letter.
struct Field {
    bool alternate = false;  // #
    bool space = false;
    std::array<char, 16> format{'%'};  // for snprintf: '%', the flags, width, precision, letter
    std::size_t letterAt = 1;
};

// Whether a form starts with printf's flags, width or precision rather than its letter.
bool startsField(char c) { return c == ':' || c == '#' || c == ' ' || c == '.' || isDigit(c); }

class Formatter {
public:
    Formatter(std::string_view text, std::span<const int> parameters)
        : text_(text), given_(parameters.size()) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            parameters_[i] = parameters[i];
        }
    }

    std::optional<std::string> run() {
        while (more()) {
            const char c = text_[at_++];
            if (c == '%') {
                if (!form()) {
                    return std::nullopt;
                }
            } else if (!put(c)) {
                return std::nullopt;
            }
        }
        return std::string(out_.data(), length_);
    }

private:
    bool more() const { return at_ < text_.size(); }
    char next() { return more() ? text_[at_++] : '\0'; }

    bool put(char c) {
        if (length_ == out_.size()) {
            return false;
        }
        out_[length_++] = c;
        return true;
    }
    bool put(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!put(bytes[i])) {
                return false;
            }
        }
        return true;
    }

    bool push(Number number) {
        if (depth_ == stack_.size() || !fitsInt(number)) {
            return false;
        }
        stack_[depth_++] = number;
        return true;
    }

    bool pop(Number& number) {
        if (depth_ == 0) {
            return false;
        }
        number = stack_[--depth_];
        return true;
    }

    // One form after its '%'.
    bool form() {
        if (more() && startsField(text_[at_])) {
            return fieldForm();
        }
        const char c = next();
        switch (c) {
            case 'd':
                return printDecimal();
            case 'o':
            case 'x':
            case 'X':
                return printField(c, Field());
            case '%':
                return put('%');
            case 'c':
                return printCharacter();
            case 'p':
                return pushParameter();
            case 'P':
                return setVariable();
            case 'g':
                return getVariable();
            case '\'':
                return pushCharacter();
            case '{':
                return pushConstant();
            case 'i':
                // Curses counts only the first.
                if (!incremented_) {
                    ++parameters_[0];
                    ++parameters_[1];
                    incremented_ = true;
                }
                return true;
            case '!':
            case '~':
                return unary(c);
            case '?':
            case ';':
                return true;
            case 't':
                return test();
            case 'e':
                skip(false);
                return true;
            default:
                return binary(c);
        }
    }

    // A number printed with flags, a width or a precision; they take no other form.
    bool fieldForm() {
        Field field;
        if (!readField(field)) {
            return false;
        }
        const char c = next();
        return (c == 'd' || c == 'o' || c == 'x' || c == 'X') && printField(c, field);
    }

    bool readField(Field& field) {
        std::size_t length = 1;
        const auto keep = [&](char c) {
            if (length + 2 >= field.format.size()) {
                return false;
            }
            field.format[length++] = c;
            return true;
        };
        bool colon = false;
        if (more() && text_[at_] == ':') {
            colon = true;
            ++at_;
        }
        // A '-' is a flag only after ':'; a bare "%-" is subtraction.
        for (; more(); ++at_) {
            const char c = text_[at_];
            if (c != '#' && c != ' ' && (c != '-' || !colon)) {
                break;
            }
            field.alternate = field.alternate || c == '#';
            field.space = field.space || c == ' ';
            if (!keep(c)) {
                return false;
            }
        }
        bool dot = false;
        int value = 0;
        for (; more(); ++at_) {
            const char c = text_[at_];
            if (c == '.') {
                if (dot) {
                    return false;
                }
                dot = true;
                value = 0;
            } else if (isDigit(c)) {
                value = value * 10 + (c - '0');
                if (value > kWidestField) {
                    return false;
                }
            } else {
                break;
            }
            if (!keep(c)) {
                return false;
            }
        }
        // The letter and the end of the text, which keep() left room for.
        field.format[length + 1] = '\0';
        field.letterAt = length;
        return true;
    }

    bool printDecimal() {
        Number number = 0;
        if (!pop(number)) {
            return false;
        }
        // The stack holds ints only (push refuses the rest).
        const std::string digits = decimal(static_cast<int>(number));
        return put(digits.data(), digits.size());
    }

    bool printField(char letter, Field field) {
        Number number = 0;
        if (!pop(number)) {
            return false;
        }
        // printf leaves # on %d and the space on the unsigned conversions undefined.
        if ((letter == 'd' && field.alternate) || (letter != 'd' && field.space)) {
            return false;
        }
        field.format[field.letterAt] = letter;
        std::array<char, 2 * kWidestField + 16> printed{};
        const int length = letter == 'd'
                               ? std::snprintf(printed.data(), printed.size(), field.format.data(),
                                               static_cast<int>(number))
                               : std::snprintf(printed.data(), printed.size(), field.format.data(),
                                               static_cast<unsigned>(static_cast<int>(number)));
        return length >= 0 && static_cast<std::size_t>(length) < printed.size() &&
               put(printed.data(), static_cast<std::size_t>(length));
    }

    // Curses sends a zero as 0200, for the text it returns ends at a zero byte; another number
    // whose low byte is zero would cut that text short.
    bool printCharacter() {
        Number number = 0;
        if (!pop(number)) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(number & 0xff);
        if (number == 0) {
            return put('\200');
        }
        return byte != 0 && put(static_cast<char>(byte));
    }

    bool pushParameter() {
        const char c = next();
        if (c < '1' || c > '9') {
            return false;
        }
        const auto index = static_cast<std::size_t>(c - '1');
        return index < given_ && push(parameters_[index]);
    }

    // Only the variables a to z, which curses zeroes for each text; it keeps A to Z between
    // texts, so one set here would not be set for the next text that curses formats.
    bool setVariable() {
        const char c = next();
        Number number = 0;
        if (c < 'a' || c > 'z' || !pop(number)) {
            return false;
        }
        variables_[static_cast<std::size_t>(c - 'a')] = number;
        setVariables_ |= 1U << (c - 'a');
        return true;
    }

    bool getVariable() {
        const char c = next();
        if (c < 'a' || c > 'z') {
            return false;
        }
        const int index = c - 'a';
        return push((setVariables_ >> index & 1U) != 0 ? variables_[static_cast<std::size_t>(index)]
                                                       : 0);
    }

    bool pushCharacter() {
        const char c = next();
        return c != '\0' && next() == '\'' && push(static_cast<unsigned char>(c));
    }

    bool pushConstant() {
        Number number = 0;
        bool digits = false;
        while (more() && isDigit(text_[at_])) {
            number = number * 10 + (text_[at_++] - '0');
            if (!fitsInt(number)) {
                return false;
            }
            digits = true;
        }
        return digits && next() == '}' && push(number);
    }

    bool unary(char op) {
        Number x = 0;
        return pop(x) && push(op == '!' ? Number{x == 0} : ~x);
    }

    bool binary(char op) {
        Number y = 0;
        Number x = 0;
        if (!pop(y) || !pop(x)) {
            return false;
        }
        switch (op) {
            case '+':
                return push(x + y);
            case '-':
                return push(x - y);
            case '*':
                return push(x * y);
            case '/':
                return y != 0 && push(x / y);
            case 'm':
                return y != 0 && push(x % y);
            case '&':
                return push(x & y);
            case '|':
                return push(x | y);
            case '^':
                return push(x ^ y);
            case '=':
                return push(x == y);
            case '>':
                return push(x > y);
            case '<':
                return push(x < y);
            case 'A':
                return push(x != 0 && y != 0);
            case 'O':
                return push(x != 0 || y != 0);
            default:
                return false;
        }
    }

    bool test() {
        Number condition = 0;
        if (!pop(condition)) {
            return false;
        }
        if (condition == 0) {
            skip(true);
        }
        return true;
    }

    // Past the %; that closes this conditional, or past its %e when `orElse`; the forms between
    // are taken two characters at a time, as curses takes them.
    void skip(bool orElse) {
        int level = 0;
        while (more()) {
            if (text_[at_] != '%' || at_ + 1 == text_.size()) {
                ++at_;
                continue;
            }
            const char c = text_[at_ + 1];
            at_ += 2;
            if (c == '?') {
                ++level;
            } else if (c == ';') {
                if (level == 0) {
                    return;
                }
                --level;
            } else if (c == 'e' && orElse && level == 0) {
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::array<Number, kMostParameters> parameters_{};
    std::size_t given_ = 0;
    bool incremented_ = false;
    std::array<Number, kStackDepth> stack_;
    std::size_t depth_ = 0;
    std::array<Number, 26> variables_;
    std::uint32_t setVariables_ = 0;  // those not set read as zero
    // More than any terminal's sequence: a longer one is left to curses.
    std::array<char, 256> out_;
    std::size_t length_ = 0;
};

}  // namespace

std::optional<std::string> formatParameters(std::string_view sequence,
                                            std::span<const int> parameters) {
    // Curses reads the text up to a zero byte, in branches not taken too.
    if (parameters.size() > kMostParameters || sequence.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return Formatter(sequence, parameters).run();
}

}  // namespace vorlask
