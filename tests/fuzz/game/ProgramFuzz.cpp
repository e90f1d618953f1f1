// Whole runs of the program from any keys, dice and time of day. At every screen shown: 25 rows
// of 40 or 80 columns, nothing below the play area, no scrolling, no text past its row; on the
// board, every area holds only a score its rule can give and the totals add up. Once the keys
// run out the player presses Esc, and the program must end within a few of them.
//
// The keys come from the front of the input (a zero byte and the next one are a key without a
// character and its scan code; byte 1 and the next two a click at that row and column, cells
// just off the screen among them), the time of day and the dice from its back. A click can do
// only what keys do, so the same checks hold.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/RandomSource.h"
#include "console/Screen.h"
#include "game/Program.h"
#include "scoring/BoardMap.h"
#include "tests/fuzz/Require.h"

namespace vorlask {
namespace {

using fuzz::require;

// Esc leads from any screen to the title and from there out: from the final screen of a game
// left while choosing its fifteenth area it takes three.
constexpr int kEscsToLeave = 3;

// The scores each area can give, from every hand of five dice by the rules as the player reads
// them: counting faces and colours, not testing dice positions as the game does.
using Allowed = std::array<std::set<int>, 15>;

Allowed allowedScores() {
    Allowed allowed;
    std::array<int, 5> dice{};
    for (int hand = 0; hand < 6 * 6 * 6 * 6 * 6; ++hand) {
        int rest = hand;
        for (int& die : dice) {
            die = 1 + rest % 6;
            rest /= 6;
        }
        std::array<int, 7> faces{};
        std::array<int, 4> colours{};  // 1: faces 1 and 6, 2: 2 and 5, 3: 3 and 4
        int sum = 0;
        for (const int die : dice) {
            ++faces[die];
            ++colours[die == 1 || die == 6 ? 1 : die == 2 || die == 5 ? 2 : 3];
            sum += die;
        }
        const int most = *std::max_element(faces.begin(), faces.end());
        const int mostOfAColour = *std::max_element(colours.begin(), colours.end());
        const bool pairAndTriple =
            most == 5 || (most == 3 && std::count(faces.begin(), faces.end(), 2) == 1);
        const bool straight =
            most == 1 && (faces[1] + faces[2] + faces[3] + faces[4] + faces[5] == 5 ||
                          faces[2] + faces[3] + faces[4] + faces[5] + faces[6] == 5);
        for (int face = 1; face <= 6; ++face) {
            allowed[face - 1].insert(face * faces[face]);
        }
        allowed[6].insert(mostOfAColour >= 4 ? sum : 0);
        allowed[7].insert(most >= 3 ? sum : 0);
        allowed[8].insert(straight ? 30 : 0);
        allowed[9].insert(mostOfAColour == 5 ? 35 : 0);
        allowed[10].insert(pairAndTriple ? sum + 15 : 0);
        allowed[11].insert(pairAndTriple && mostOfAColour == 5 ? sum + 20 : 0);
        allowed[12].insert(most >= 4 ? sum + 25 : 0);
        allowed[13].insert(sum);
        allowed[14].insert(most == 5 ? sum + 50 : 0);
    }
    return allowed;
}

std::string cellsText(const Screen& screen, int row, int firstColumn, int lastColumn) {
    std::string text;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        text += static_cast<char>(screen.at(row, column).code);
    }
    return text;
}

// The number printed with its sign position at the cell; nothing where none is printed.
std::optional<int> numberAt(const Screen& screen, board::CellPosition cell) {
    const std::uint8_t sign = screen.at(cell.row, cell.column).code;
    int value = 0;
    int digits = 0;
    for (int column = cell.column + 1; column <= screen.columns(); ++column) {
        const std::uint8_t code = screen.at(cell.row, column).code;
        if (code < '0' || code > '9') {
            break;
        }
        value = value * 10 + (code - '0');
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    require(sign == ' ', "a number on the board without its blank sign position");
    return value;
}

class Checks final : public Display {
public:
    void present(const Screen& screen) override {
        require(Screen::kRows == 25 && (screen.columns() == 40 || screen.columns() == 80),
                "a screen that is not 25 rows of 40 or 80 columns");
        require(screen.writesBelowPlayArea() == 0, "something written on rows 24 or 25");
        require(screen.scrolls() == 0, "the screen scrolled");
        require(screen.overruns() == 0, "a text ran past the last column");
        if (screen.columns() == 80 &&
            cellsText(screen, board::kGrandTotal.row, board::kBasicColumn, 18) == "GRAND TOTAL:") {
            checkBoard(screen);
        }
    }

private:
    void checkBoard(const Screen& screen) const {
        int basic = 0;
        int vorlask = 0;
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            const int area = letter - 'A';
            const auto score = numberAt(screen, board::categoryCell(letter));
            if (!score) {
                continue;  // not scored yet
            }
            require(allowed_[area].contains(*score), "an area shows a score its rule cannot give");
            (area < board::kBasicAreas ? basic : vorlask) += *score;
        }
        const int bonus = basic >= 79 ? 75 : basic >= 72 ? 55 : basic >= 63 ? 35 : 0;
        require(numberAt(screen, board::kBasicTotal) == basic, "the basic total");
        require(numberAt(screen, board::kBonus) == bonus, "the bonus");
        require(numberAt(screen, board::kVorlaskTotal) == vorlask, "the section total");
        require(numberAt(screen, board::kGrandTotal) == basic + bonus + vorlask, "the grand total");
    }

    const Allowed allowed_ = allowedScores();
};

class Keys final : public Keyboard {
public:
    explicit Keys(FuzzedDataProvider& input) : input_(input) {}

    // Keys alone for a reader without a pointer; presses in the input are passed over.
    PcKey readKey() override {
        return nextKeyOf([this] { return next(); });
    }
    std::optional<PcKey> pollKey() override { return readKey(); }
    void waitForKey() override {}
    PlayerInput readInput() override { return next(); }
    std::optional<PlayerInput> pollInput() override { return next(); }

private:
    static constexpr char kPress = 1;

    int frontByte() {
        const auto bytes = input_.ConsumeBytes<std::uint8_t>(1);
        return bytes.empty() ? 0 : bytes[0];
    }

    PlayerInput next() {
        const auto bytes = input_.ConsumeBytes<char>(1);
        if (bytes.empty()) {
            require(++escsAfterTheKeys_ <= kEscsToLeave,
                    "the program does not end once the keys have run out");
            return PcKey{'\x1b'};
        }
        if (bytes[0] == kPress) {
            const int row = frontByte() % (Screen::kRows + 2);
            const int column = frontByte() % (Screen::kMaxColumns + 2);
            return PointerPress{row, column};
        }
        if (bytes[0] != 0) {
            return PcKey{bytes[0]};
        }
        const auto scanCode = input_.ConsumeBytes<std::uint8_t>(1);
        return PcKey{0, scanCode.empty() ? std::uint8_t{0} : scanCode[0]};
    }

    FuzzedDataProvider& input_;
    int escsAfterTheKeys_ = 0;
};

// Time passes only in the game's pauses, from a time of day the input gives: midnight included.
class Time final : public Clock {
public:
    explicit Time(double start) : now_(start) {}
    float secondsSinceMidnight() override { return static_cast<float>(now_); }
    void pause(double seconds) override {
        now_ = std::fmod(now_ + seconds, static_cast<double>(kSecondsPerDay));
    }

private:
    double now_;
};

class Draws final : public RandomSource {
public:
    explicit Draws(FuzzedDataProvider& input) : input_(input) {}
    void reseed(double) override {}
    float next() override {
        // A byte a draw, so that an input short enough to fuzz well still holds whole games.
        return static_cast<float>(input_.ConsumeIntegral<std::uint8_t>()) / 256.0f;
    }

private:
    FuzzedDataProvider& input_;
};

}  // namespace
}  // namespace vorlask

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlask;
    static Checks checks;
    FuzzedDataProvider input(data, size);
    Time time(input.ConsumeIntegralInRange<std::uint32_t>(0, 8639999) / 100.0);
    Keys keys(input);
    Draws draws(input);
    runProgram(keys, time, checks, draws);
    return 0;
}
