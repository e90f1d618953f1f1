/*
 * Checks formatParameters, which formats terminfo's parameterised strings, against curses' own
 * tiparm. Tables of cases pin down what it formats, what it gives back as nothing for curses to
 * do, and how parameterised joins the two. The last two tests take real texts instead: LoadedType
 * makes a terminal type curses' current one, its texts are read by capability name, and compared
 * runs each over a grid of numbers through both formatters. Curses keeps the loaded type in one
 * global, cur_term, so a type's texts must be read while its LoadedType lives and no other has
 * been loaded over it.
 */
#include "console/terminal/TerminfoParameters.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/terminal/TerminalCapabilities.h"
#include "tests/support/Needs.h"

// Last: curses' macros would clash with the names of the headers above.
#define NCURSES_NOMACROS 1
#ifdef VORLASK_NCURSESW_FOLDER
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#else
#include <curses.h>
#include <term.h>
#endif

namespace vorlask {
namespace {

// Terminfo numbers its parameters from %p1 to %p9, and the call of tiparm below spells out as many
// arguments.
constexpr int kMost = 9;

// Curses' own formatting of the text, the numbers beyond those given zero; empty where it
// gives none.
std::optional<std::string> byCurses(const std::string& text, std::span<const int> numbers) {
    // There is room for kMost numbers and no check of the count, so callers must not pass more.
    // The case with ten numbers goes to formatParameters alone for that reason.
    int p[kMost] = {};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        p[i] = numbers[i];
    }
    // tiparm is variadic and takes from its arguments what the text calls for. Giving it all nine
    // lets one call serve texts of any number of parameters.
    const char* result = tiparm(text.c_str(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    if (result == nullptr) {
        return std::nullopt;
    }
    // The result lies in memory that curses uses again for its next call, so it is copied before
    // it is handed on.
    return std::string(result);
}

// Makes control and 8-bit bytes readable in a failure message: an Esc comes out as \033, the byte
// that %c gives for zero as \200.
std::string visible(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0x80 would reach snprintf as a negative int and
        // print as far more than three octal digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// The quotes tell an empty result, shown as "", from no result at all. The tests compare these
// shown forms, so that a failure prints both sides readably.
std::string shown(const std::optional<std::string>& text) {
    return text ? "\"" + visible(*text) + "\"" : "(left to curses)";
}

// The numbers 4 and 9 give (4,9), and no numbers give ().
std::string listed(std::span<const int> numbers) {
    std::string list;
    for (const int n : numbers) {
        list += (list.empty() ? "" : ",") + std::to_string(n);
    }
    return "(" + list + ")";
}

// Each case is checked twice, against formatParameters and against curses, so a mistake in the
// table itself shows up as well.
TEST(TerminfoParameters, FormatsTheLanguagesFormsAsTerminfoDefinesThem) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> numbers;
        const char* bytes;
    };
    // Operators take the second number pushed as their right operand: 3 and 5 under %- give -2. In
    // the %e chain 9 fails the test below 8 but passes the one below 16, so it prints a 9 and then
    // 9 - 8 = 1, hence 91m. %i adds one to the first two parameters only, and only once however
    // often it occurs.
    const Case cases[] = {
        {"plain text", "\x1b[H", {}, "\x1b[H"},
        {"a percent sign", "100%%", {}, "100%"},
        {"%i on both", "\x1b[%i%p1%d;%p2%dH", {0, 9}, "\x1b[1;10H"},
        {"%i only the first two", "%i%p1%d %p2%d %p3%d", {1, 2, 3}, "2 3 3"},
        {"%i but once", "%i%p1%d%i%p1%d", {5}, "66"},
        {"%i where it is", "%p1%d%i%p1%d", {5}, "56"},
        {"%i in a branch not taken", "%?%p1%{5}%<%t%i%;%i%p1%d", {5}, "6"},
        {"parameters in any order", "%p2%d,%p1%d", {4, 5}, "5,4"},
        {"a %e chain, first",
         "%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
         {1},
         "31m"},
        {"a %e chain, second",
         "%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
         {9},
         "91m"},
        {"a %e chain, last",
         "%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
         {99},
         "38;5;99m"},
        {"no %e, false", "a%?%p1%t-%;b", {0}, "ab"},
        {"nested, inner else", "%?%p1%t%?%p2%tA%eB%;%eC%;.", {1, 0}, "B."},
        {"nested, outer else", "%?%p1%t%?%p2%tA%eB%;%eC%;.", {0, 1}, "C."},
        {"nested in a skipped branch", "%?%p1%t%?%p2%tA%;B%eC%;.", {0, 1}, "C."},
        {"%c", "%p1%c", {65}, "A"},
        {"%c of zero sends 0200", "%p1%c", {0}, "\200"},
        {"%c above a byte", "%p1%c", {321}, "A"},
        {"offset by a space", "\x1b=%p1%' '%+%c%p2%' '%+%c", {2, 3}, "\x1b=\"#"},
        {"%{} constant", "%{42}%d", {}, "42"},
        {"%'c' constant", "%'A'%d", {}, "65"},
        {"+ - *", "%p1%p2%+%d %p1%p2%-%d %p1%p2%*%d", {3, 5}, "8 -2 15"},
        {"/ and m", "%p1%{10}%/%d %p1%{10}%m%d", {99}, "9 9"},
        {"/ and m of a negative", "%p1%{3}%/%d %p1%{3}%m%d", {-7}, "-2 -1"},
        {"& | ^", "%p1%{6}%&%d%p1%{6}%|%d%p1%{6}%^%d", {5}, "473"},
        {"= > <", "%p1%{5}%=%d%p1%{5}%>%d%p1%{5}%<%d", {7}, "010"},
        {"A and O", "%p1%p2%A%d%p1%p2%O%d%p1%p3%A%d%p3%p3%O%d", {1, 2, 0}, "1100"},
        {"! and ~", "%p1%!%d%p1%~%d", {0}, "1-1"},
        {"%x %X %o", "%p1%x %p1%X %p1%o", {255}, "ff FF 377"},
        {"%x of a negative", "%p1%x", {-1}, "ffffffff"},
        {"%d of a negative", "%p1%d", {-42}, "-42"},
        {"width", "[%p1%3d]", {7}, "[  7]"},
        {"zeros", "[%p1%02d][%p2%02d]", {7, 123}, "[07][123]"},
        {"left after ':'", "[%p1%:-3d]", {7}, "[7  ]"},
        {"':' alone", "[%p1%:d]", {7}, "[7]"},
        {"precision", "[%p1%.3d][%p1%5.3d]", {7}, "[007][  007]"},
        {"precision zero of zero", "[%p1%.0d]", {0}, "[]"},
        {"alternate forms", "%p1%#x %p1%#o %p1%#X", {8}, "0x8 010 0X8"},
        {"a space", "[%p1% d][%p2% d]", {7, -7}, "[ 7][-7]"},
        {"variables", "%p1%Pa%p2%Pb%ga%gb%*%d", {6, 7}, "42"},
        {"an unset variable is zero", "%gq%d", {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> ours = formatParameters(c.text, c.numbers);
        EXPECT_EQ(shown(ours), shown(std::string(c.bytes)));
        // And the case itself says what curses says.
        EXPECT_EQ(shown(byCurses(c.text, c.numbers)), shown(std::string(c.bytes)));
    }
}

// A form that cannot be formatted spoils the whole text: "%p1%d;%p2%d" with one number must give
// nothing, not the "1;" that could be made of its start.
TEST(TerminfoParameters, LeavesToCursesWhatItWouldNotFormatAlike) {
    struct Case {
        const char* name;
        // A view with its own length, since one of the texts holds a zero byte, at which a plain C
        // string would end.
        std::string_view text;
        std::vector<int> numbers;
    };
    // Several cases sit just past a limit: 2147483648 is one more than the largest int, and ten
    // numbers are one more than terminfo's nine. %c of 256 leaves a zero low byte and is refused,
    // whereas the table above has 0 sent as \200 and 321 as A, its low byte being 65.
    const Case cases[] = {
        {"a string", "%p1%s", {1}},
        {"a string's length", "%p1%l%d", {1}},
        {"a static variable set", "%p1%PA", {1}},
        {"a static variable read", "%gA%d", {}},
        {"a pop from the empty stack", "\x1b[%d;%dH", {1, 2}},
        {"a test of the empty stack", "%?%tx%;", {}},
        {"an operand missing", "%p1%+%d", {1}},
        {"a parameter not given", "%p1%d;%p2%d", {1}},
        {"parameter zero", "%p0%d", {1}},
        {"a variable not a letter", "%p1%P1", {1}},
        {"a constant unclosed", "%{12", {}},
        {"a constant empty", "%{}%d", {}},
        {"a constant beyond an int", "%{2147483648}%d", {}},
        {"a character constant unclosed", "%'A%d", {}},
        {"a sum beyond an int", "%{2147483647}%{1}%+%d", {}},
        {"a division by zero", "%p1%{0}%/%d", {1}},
        {"a remainder of zero", "%p1%{0}%m%d", {1}},
        {"a % at the end", "abc%", {}},
        {"an unknown form", "%p1%z", {1}},
        {"%c of a zero byte", "%p1%c", {256}},
        {"%c with a width", "%p1%3c", {65}},
        {"a '+' after ':'", "%p1%:+d", {1}},
        {"a '-' without ':'", "%p1%#-3x", {1}},
        {"# on %d", "%p1%#d", {1}},
        {"a space on %x", "%p1% x", {1}},
        {"two dots", "%p1%1.2.3d", {1}},
        {"a width beyond a terminal's", "%p1%100d", {1}},
        {"a stack deeper than ours", "%{1}%{1}%{1}%{1}%{1}%{1}%{1}%{1}%{1}%{1}%{1}", {}},
        {"a zero byte in the text", std::string_view("a\0b", 3), {}},
        {"more parameters than terminfo has", "%p1%d", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Curses is not asked here: for %s it would take the number 1 for a pointer, and the ten
        // numbers would not fit in byCurses.
        EXPECT_EQ(shown(formatParameters(c.text, c.numbers)), shown(std::nullopt));
    }
}

// Goes through parameterised, whose caller gets the bytes whichever of the two formatted them.
TEST(TerminfoParameters, AreFormattedByCursesWhereTheHostLeavesThemToIt) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> numbers;
        std::string bytes;
    };
    // In the static variable's case %PA stores 5, then 1 and the stored 5 are pushed. The two %d
    // pop them in reverse, which gives 51. In the last case curses supplies the parameter although
    // no %p1 pushed it.
    const Case cases[] = {
        {"by the host", "\x1b[%i%p1%d;%p2%dH", {4, 9}, "\x1b[5;10H"},
        {"by curses: a static variable", "%p1%PA%{1}%gA%d%d", {5}, "51"},
        {"by curses: a pop from the empty stack", "<%d>", {7}, "<7>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The numbers are passed one by one, so a case here must have one or two of them.
        const std::string bytes = c.numbers.size() == 1
                                      ? parameterised(c.text, c.numbers[0])
                                      : parameterised(c.text, c.numbers[0], c.numbers[1]);
        EXPECT_EQ(visible(bytes), visible(c.bytes));
    }
}

// The system's terminal database, each name once, as curses looks for it.
std::vector<std::string> databaseTypes() {
    // A set, because the same name may stand under more than one root; it also puts the names in a
    // fixed order.
    std::set<std::string> names;
    for (const char* root : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        // With an error code a root that does not exist gives an empty range instead of an
        // exception, so a system needs only some of these folders.
        std::error_code error;
        for (const auto& folder : std::filesystem::directory_iterator(root, error)) {
            if (!folder.is_directory()) {
                continue;
            }
            // The entries lie one level down, in folders that group them by the start of their
            // names. The file name is the name that setupterm is given later.
            for (const auto& entry : std::filesystem::directory_iterator(folder.path(), error)) {
                names.insert(entry.path().filename().string());
            }
        }
    }
    return {names.begin(), names.end()};
}

// A terminal type loaded by curses for as long as this lives, without a screen; the one
// loaded before it is restored after.
class LoadedType {
public:
    // cur_term is noted before setupterm replaces it, as it is both what to restore and the means
    // to see whether anything was loaded.
    LoadedType(const std::string& name, int fd) : before_(cur_term) {
        // Given somewhere to put its status, setupterm returns an error for an unknown type; with
        // a null pointer it would print a message and end the test program.
        int status = 0;
        loaded_ = setupterm(name.c_str(), fd, &status) == OK;
        // A type that it refuses (a generic one) it may have loaded all the same.
        if (cur_term != before_) {
            // Only a type that this call put in place is ours to free. If cur_term is unchanged,
            // taken_ stays null and the destructor frees nothing.
            taken_ = cur_term;
        }
    }
    ~LoadedType() {
        // The earlier type is made current first, so that the one freed next is no longer the one
        // curses is using.
        set_curterm(before_);
        if (taken_ != nullptr) {
            del_curterm(taken_);
        }
    }
    // A copy would free the same type a second time.
    LoadedType(const LoadedType&) = delete;
    LoadedType& operator=(const LoadedType&) = delete;

    bool loaded() const { return loaded_; }

    // Asks curses' current type, not this object's own pointer, so it answers for this type only
    // until another is loaded. The text is copied and may outlive the type.
    std::optional<std::string> string(const char* capability) const {
        const char* value = tigetstr(capability);
        // tigetstr gives null for a string the type lacks and -1 for a name that is not a string
        // capability. Neither may be read as text.
        if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
            return std::nullopt;
        }
        return std::string(value);
    }

private:
    TERMINAL* before_;
    TERMINAL* taken_ = nullptr;
    bool loaded_ = false;
};

struct Capability {
    const char* name;
    int parameters;
    std::vector<int> values;  // each parameter takes each of them
    bool drawnWith;           // the terminal host formats it
};

// The values lie on both sides of 8 and 16, where colour texts change branch, and of 100, where a
// number gains a third digit. It must stand before kCapabilities, which copies it when the program
// starts.
const std::vector<int> kGrid = {0, 1, 7, 8, 9, 15, 16, 99, 100, 255, 399};

// The work grows as the count of values to the power of the parameters: 11 x 11 = 121 for cup, 4^4
// = 256 for initc and 2^9 = 512 for sgr. The full grid on sgr's nine parameters would make over
// two thousand million.
const Capability kCapabilities[] = {
    {"cup", 2, kGrid, true},   {"hpa", 1, kGrid, true},   {"vpa", 1, kGrid, true},
    {"cuf", 1, kGrid, true},   {"cub", 1, kGrid, true},   {"cud", 1, kGrid, true},
    {"cuu", 1, kGrid, true},   {"setaf", 1, kGrid, true}, {"setab", 1, kGrid, true},
    {"csr", 2, kGrid, false},  {"ech", 1, kGrid, false},  {"rep", 2, kGrid, false},
    {"setf", 1, kGrid, false}, {"setb", 1, kGrid, false}, {"initc", 4, {0, 1, 255, 399}, false},
    {"sgr", 9, {0, 1}, false},
};

// Every combination of the values for the parameters.
std::vector<std::vector<int>> combinations(const Capability& capability) {
    // Starts from one empty combination, since the loop can only lengthen what is there. With the
    // values 0 and 1 and two parameters it grows to (0), (1) and then to (0,0), (0,1), (1,0),
    // (1,1).
    std::vector<std::vector<int>> all = {{}};
    for (int i = 0; i < capability.parameters; ++i) {
        std::vector<std::vector<int>> longer;
        for (const std::vector<int>& start : all) {
            for (const int value : capability.values) {
                longer.push_back(start);
                longer.back().push_back(value);
            }
        }
        all.swap(longer);
    }
    return all;
}

// Whether the text prints a parameter as a string (%s, %l), for which tiparm would take the
// int it is given for a pointer.
bool printsString(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        // The second % is skipped too; otherwise the end of "%%s", a percent sign and a plain s,
        // would be taken for %s.
        if (text[j] == '%') {
            i = j;
            continue;
        }
        // Steps over flags, width and precision, so that "%-5s" or "%.3s" is recognised by its
        // last letter.
        while (j < text.size() &&
               std::string_view(":-+# .0123456789").find(text[j]) != std::string_view::npos) {
            ++j;
        }
        if (j < text.size() && (text[j] == 's' || text[j] == 'l')) {
            return true;
        }
    }
    return false;
}

// How one text fared over its parameters: whether any were left to curses, and the first
// difference from curses, if any.
struct Outcome {
    bool leftToCurses = false;
    std::string difference;
};

Outcome compared(const std::string& text, const Capability& capability) {
    Outcome outcome;
    // Decided before the loop, because tiparm must not be called even once on such a text.
    const bool curses = !printsString(text);
    for (const std::vector<int>& numbers : combinations(capability)) {
        const std::optional<std::string> ours = formatParameters(text, numbers);
        if (!ours) {
            // The other combinations are still tried: whether a text can be formatted may hang on
            // the numbers, as with a division by zero.
            outcome.leftToCurses = true;
            continue;
        }
        // With curses out of the question, having formatted such a text at all counts as the
        // difference, since formatParameters is to leave strings alone.
        if (!curses) {
            outcome.difference = "formatted a text that prints a string";
            return outcome;
        }
        const std::optional<std::string> theirs = byCurses(text, numbers);
        // If curses gives nothing where we gave bytes, that is a difference as well. The first one
        // ends the comparison, so leftToCurses then covers only the combinations tried up to
        // there.
        if (ours != theirs) {
            outcome.difference = listed(numbers) + ": " + shown(ours) + ", curses " + shown(theirs);
            return outcome;
        }
    }
    return outcome;
}

// A descriptor for setupterm that is no terminal, so the tests need none to run in. Declared
// before the loaded types, it is closed after them.
struct DevNull {
    int fd = open("/dev/null", O_WRONLY);
    ~DevNull() { close(fd); }
};

TEST(TerminfoParameters, FormatsEveryTerminalTypeOfTheDatabaseAsCursesDoes) {
    const std::vector<std::string> types = databaseTypes();
    // Without this an empty database would let the test pass with nothing compared.
    ASSERT_FALSE(types.empty()) << "no terminal database in /etc, /lib or /usr/share/terminfo";
    const DevNull null;
    // Texts recur across types (aliases, shared building blocks): each is compared once.
    std::map<std::pair<std::string, std::string>, Outcome> outcomes;
    std::map<std::string, std::pair<int, int>> leftOf;  // capability: left to curses, of present
    int loaded = 0;
    for (const std::string& type : types) {
        const LoadedType terminal(type, null.fd);
        // Names that curses does not load, such as generic types, are passed over and not counted.
        if (!terminal.loaded()) {
            continue;
        }
        ++loaded;
        for (const Capability& capability : kCapabilities) {
            const std::optional<std::string> text = terminal.string(capability.name);
            if (!text) {
                continue;
            }
            // The capability is part of the key because it sets the number of parameters and their
            // values: the same text under two names may be tried on different numbers.
            const auto key = std::make_pair(std::string(capability.name), *text);
            auto found = outcomes.find(key);
            if (found == outcomes.end()) {
                found = outcomes.emplace(key, compared(*text, capability)).first;
            }
            const Outcome& outcome = found->second;
            // Checked for each type, even when the outcome came from the map, so a failure names
            // every type that has the text.
            EXPECT_EQ(outcome.difference, "")
                << type << " " << capability.name << "=" << visible(*text);
            // A new entry starts at zero for both counts. They count types, not different texts: a
            // text shared by five types adds five.
            auto& [left, present] = leftOf[capability.name];
            left += outcome.leftToCurses ? 1 : 0;
            ++present;
        }
    }
    int allLeft = 0;
    int allPresent = 0;
    std::string each;
    for (const Capability& capability : kCapabilities) {
        // A capability that no loaded type has is missing from the map and comes out as 0/0.
        const auto [left, present] = leftOf[capability.name];
        allLeft += left;
        allPresent += present;
        each += std::string(" ") + capability.name + " " + std::to_string(left) + "/" +
                std::to_string(present);
    }
    // The figure is only printed and recorded. How much is left to curses fails nothing here; the
    // next test sets that limit for the common terminals.
    const std::string figure =
        std::to_string(loaded) + " terminal types: " + std::to_string(allLeft) + " of " +
        std::to_string(allPresent) + " strings left to curses (" + each.substr(1) + ")";
    std::printf("%s\n", figure.c_str());
    RecordProperty("leftToCurses", figure);
}

TEST(TerminfoParameters, LeavesNoMoveNorColourOfTheCommonTerminalsToCurses) {
    const DevNull null;
    for (const char* type :
         {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt100",
          "rxvt-unicode-256color", "st-256color", "kitty", "alacritty", "konsole"}) {
        SCOPED_TRACE(type);
        const LoadedType terminal(type, null.fd);
        // Asked before any text is read, as a type that did not load would have no texts of its
        // own to compare.
        VORLASK_NEED(testing::Need{terminal.loaded(), std::string("the terminal type ") + type,
                                   "ncurses-term"});
        for (const Capability& capability : kCapabilities) {
            const std::optional<std::string> text = terminal.string(capability.name);
            // Only what the terminal host formats itself is held to the stricter rule, and a type
            // may lack some of it.
            if (!capability.drawnWith || !text) {
                continue;
            }
            const Outcome outcome = compared(*text, capability);
            // One combination of numbers left to curses is enough to fail, where the test of the
            // whole database merely counts it.
            EXPECT_FALSE(outcome.leftToCurses) << capability.name << "=" << visible(*text);
            EXPECT_EQ(outcome.difference, "") << capability.name << "=" << visible(*text);
        }
    }
}

}  // namespace
}  // namespace vorlask
