// Drawing on the console with any operations and any texts. A code page 437 code's glyph,
// printed as UTF-8, reads back as that code; any character reads back as its code, or '?' where
// the PC has no glyph for it; nothing is written outside the mode's columns; the cursor and the
// colours stay within the screen's ranges.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/Screen.h"
#include "console/Utf8.h"
#include "tests/fuzz/Require.h"

namespace vorlask {
namespace {

using fuzz::require;

class NoKeys final : public Keyboard {
public:
    PcKey readKey() override { return PcKey{'\x1b'}; }
    std::optional<PcKey> pollKey() override { return PcKey{'\x1b'}; }
    void waitForKey() override {}
};

class StillClock final : public Clock {
public:
    float secondsSinceMidnight() override { return 0; }
    void pause(double) override {}
};

class NoRandom final : public RandomSource {
public:
    void reseed(double) override {}
    float next() override { return 0; }
};

// The code of every character the PC shows, from the table of glyphs: code 0 shows as a blank
// too, but a blank reads back as the space.
const std::map<char32_t, std::uint8_t>& codesByCharacter() {
    static const auto codes = [] {
        std::map<char32_t, std::uint8_t> map;
        for (int code = 255; code >= 1; --code) {
            map[cp437::toUnicode(static_cast<std::uint8_t>(code))] =
                static_cast<std::uint8_t>(code);
        }
        return map;
    }();
    return codes;
}

struct Drawing {
    Screen screen;
    NoKeys keyboard;
    StillClock clock;
    NoRandom random;
    NoDisplay display;
    Console console{screen, keyboard, clock, random, display};

    // Prints the cells' text at a random place from which it fits without a line end on the
    // scrolling window's last row, then reads the cells back.
    void printAndReadBack(FuzzedDataProvider& input, const std::vector<std::uint8_t>& codes,
                          const std::string& utf8) {
        const int columns = screen.columns();
        const int row = input.ConsumeIntegralInRange(1, Screen::kScrollBottom);
        const int column = input.ConsumeIntegralInRange(1, columns);
        const std::size_t room = static_cast<std::size_t>((Screen::kScrollBottom - row) * columns +
                                                          columns - column + 1);
        if (codes.size() > room) {
            return;
        }
        console.moveCursor(row, column);
        console.printInline(utf8);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int at = (column - 1) + static_cast<int>(i);
            const Cell& cell = screen.at(row + at / columns, 1 + at % columns);
            require(cell.code == codes[i], "a printed character reads back as another code");
            require(
                cell.foreground == screen.foreground() && cell.background == screen.background(),
                "a printed character is not in the colours set");
        }
    }

    void checkCursorAndColours() const {
        require(screen.columns() == 40 || screen.columns() == 80, "a mode of other columns");
        require(screen.cursorRow() >= 1 && screen.cursorRow() <= Screen::kRows,
                "the cursor left the rows");
        require(screen.cursorColumn() >= 1 && screen.cursorColumn() <= screen.columns() + 1,
                "the cursor left the columns");
        require(screen.foreground() <= 15 && screen.background() <= 7, "a colour out of range");
    }

    void checkEveryCell() const {
        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= Screen::kMaxColumns; ++column) {
                const Cell& cell = screen.at(row, column);
                require(cell.foreground <= 15 && cell.background <= 7, "a cell's colour");
                require(column <= screen.columns() || cell.code == ' ',
                        "something written right of the mode's last column");
            }
        }
    }
};

}  // namespace
}  // namespace vorlask

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlask;
    FuzzedDataProvider input(data, size);
    Drawing drawing;
    Console& console = drawing.console;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 8)) {
            case 0:
                console.setMode(input.ConsumeIntegral<int>(), Screen::kRows);
                break;
            case 1:
                console.setColour(input.ConsumeIntegral<int>());
                break;
            case 2:
                console.setColour(input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>());
                break;
            case 3:
                console.clear();
                break;
            case 4:
                console.moveCursor(input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>());
                break;
            case 5:
                console.printNumber(input.ConsumeIntegral<std::int16_t>());
                break;
            case 6: {
                // Any bytes at all, valid UTF-8 or not.
                const std::string text = input.ConsumeRandomLengthString(300);
                if (input.ConsumeBool()) {
                    console.print(text);
                } else {
                    console.printInline(text);
                }
                break;
            }
            case 7: {
                // Codes as their glyphs, each in UTF-8: each reads back as its code.
                std::vector<std::uint8_t> codes;
                std::string utf8;
                for (const char c : input.ConsumeRandomLengthString(2000)) {
                    const auto code = static_cast<std::uint8_t>(c);
                    codes.push_back(code == 0 ? ' ' : code);
                    utf8 += cp437::toUtf8(code);
                }
                drawing.printAndReadBack(input, codes, utf8);
                break;
            }
            case 8: {
                // Any characters: the PC's code for each, or '?'; ASCII bytes stay as they are.
                std::vector<std::uint8_t> codes;
                std::string utf8;
                const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 200);
                for (std::size_t i = 0; i < count; ++i) {
                    const auto character = input.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
                    if (character >= 0xD800 && character <= 0xDFFF) {
                        continue;  // no character
                    }
                    const auto& known = codesByCharacter();
                    const auto found = known.find(character);
                    codes.push_back(character < 0x80       ? static_cast<std::uint8_t>(character)
                                    : found != known.end() ? found->second
                                                           : '?');
                    vorlask::utf8::append(utf8, character);
                }
                drawing.printAndReadBack(input, codes, utf8);
                break;
            }
            default:
                break;
        }
        drawing.checkCursorAndColours();
    }
    drawing.checkEveryCell();
    return 0;
}
