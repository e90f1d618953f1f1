/*
 * Turns each wait for a key into a spoken account of what changed since the previous wait. It
 * first works out which screen the player is on, then compares the live game with a copy taken at
 * the last wait, and finally replaces the copy and forgets the key. Numbers and flags come from
 * the game state, while area names, labels and prose are read off the screen. The game itself is
 * held by const reference and is not changed here.
 */
#include "game/Narrator.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "console/Decimal.h"
#include "console/Key.h"
#include "console/Screen.h"
#include "dice/DicePanel.h"
#include "dice/HoldKeys.h"
#include "game/HelpPages.h"
#include "game/ScreenWords.h"
#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

// The title screen runs in 40 columns while the game and the instructions set 80, so the width
// alone identifies it.
constexpr int kTitleColumns = 40;

constexpr std::string_view kTitleKeys = "Keys: P play, H help, Q quit.";
constexpr std::string_view kNextPageKeys = "Keys: any key next page, Esc title.";
// After the last instruction page and on the final screen.
constexpr std::string_view kAnyKeyTitle = "Keys: any key title.";
constexpr std::string_view kHoldKeys =
    "Keys: 4 6 move, 5 hold, space roll, A to O score, R S T review, Esc title.";
constexpr std::string_view kAreaKeys = "Keys: A to O score, R S T review, Esc title.";

// Keys that the game ignores and the narrator answers: the dice, the card, the totals.
constexpr std::string_view kDiceKey = "R";
constexpr std::string_view kCardKey = "S";
constexpr std::string_view kTotalsKey = "T";

// The order is shared with totalLabels_ and with the values in totalsWords; changing one alone
// would pair a label with another total's number.
const board::CellPosition kTotalCells[] = {board::kBasicTotal, board::kBonus, board::kVorlaskTotal,
                                           board::kGrandTotal};

// Worked out from the face, as Die::colourGroup may still be unassigned while the dice are being
// rolled: GameLoop has the groups assigned after the roll phase.
std::string_view colourWord(int value) {
    switch (colourGroupOfFace(value)) {
        case kBlack:
            return "black";
        case kRed:
            return "red";
        case kGreen:
            return "green";
        case kUnassigned:
            break;
    }
    return "blank";
}

std::string faceWords(const Die& die) {
    std::string words = decimal(die.value);
    words += ' ';
    words += colourWord(die.value);
    return words;
}

// Names a key by its first byte. Control codes such as Esc, DEL and bytes beyond ASCII come out as
// "That key", whether char is signed or not.
std::string keyName(std::string_view key) {
    const char c = key.empty() ? '\0' : key.front();
    switch (c) {
        case ' ':
            return "Space";
        case '\r':
        case '\n':
            return "Enter";
        case '\t':
            return "Tab";
        default:
            break;
    }
    if (c > ' ' && c < '\x7f') {
        return std::string(1, c);
    }
    return "That key";
}

bool isAreaLetter(std::string_view key) {
    return key.size() == 1 && key[0] >= kFirstCategory && key[0] <= kLastCategory;
}

bool isHoldKey(std::string_view key) {
    return key == holdKeys::kLeft || key == holdKeys::kHold || key == holdKeys::kRight ||
           key == holdKeys::kEndRoll;
}

// The text of a label between its column and the next value, without the colon that ends it.
std::string labelAt(const Screen& screen, int row, int firstColumn, int valueColumn) {
    // rowWords trims the blanks before the value, so a closing colon is the last character.
    std::string label = rowWords(screen, row, firstColumn, valueColumn - 1);
    if (!label.empty() && label.back() == ':') {
        label.pop_back();
    }
    return label;
}

// The roll whose number the board shows: after the third, the phase has set it back to 0.
int shownRoll(const GameState& state) {
    return state.readyToScore == 1 ? kRollsPerTurn : state.rollNumber;
}

// The rows of a screen that closes with a prompt to press a key: the keys line says that.
std::vector<std::string> rowsBeforePrompt(const Screen& screen) {
    std::vector<std::string> rows = screenRows(screen);
    // Only the lowest row with words is blanked. The unsigned index is tested before it is
    // decremented, so index 0 is reached and an empty list is left alone.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (!rows[i].empty()) {
            rows[i].clear();
            break;
        }
    }
    return rows;
}

void addAll(Utterance& out, std::vector<std::string> lines) {
    // One line at a time, moved: a range insert or a copy would be another instance of the
    // vector's growth code, which the browser edition downloads.
    for (std::string& line : lines) {
        out.lines.push_back(std::move(line));
    }
}

}  // namespace

// Upper case makes a typed a match area A. A second key before the next wait would replace the
// first.
void Narrator::keyTaken(std::string_view key) { key_ = key::upperCased(std::string(key)); }

void Narrator::waiting(const Screen& screen) {
    const Place place = placeOf(screen);
    // Another wait with no key since the last: nothing can have changed.
    if (place == place_ && key_.empty()) {
        return;
    }
    const Utterance words = tell(place, screen);
    // tell reads the old place, copy and key, so they are replaced only afterwards. Clearing the
    // key lets the next wait at the same place stay silent if none is taken.
    place_ = place;
    said_ = state_;
    key_.clear();
    speech_.say(words);
}

Narrator::Place Narrator::placeOf(const Screen& screen) const {
    if (screen.columns() == kTitleColumns) {
        return Place::kTitle;
    }
    // The title screen keeps its key while the pages it called are shown.
    if (state_.titleKey == "H") {
        return Place::kHelp;
    }
    // The turn count can mark the final screen because the loop leaves the game the moment it
    // reaches 15, and the count stands until the title screen resets the state.
    if (state_.turnsPlayed == kTurnsPerGame) {
        return Place::kFinal;
    }
    return Place::kGame;
}

Utterance Narrator::tell(Place place, const Screen& screen) {
    Utterance out;
    switch (place) {
        case Place::kTitle:
            tellTitle(out, screen);
            break;
        case Place::kHelp:
            tellHelp(out, screen);
            break;
        case Place::kFinal:
            tellFinal(out, screen);
            break;
        case Place::kGame:
            readBoardWords(screen);
            tellGame(out);
            break;
        case Place::kNone:
            break;
    }
    return out;
}

void Narrator::tellTitle(Utterance& out, const Screen& screen) const {
    out.keys = kTitleKeys;
    // Two title waits in a row mean that the key led nowhere; coming from the help or a game, the
    // whole screen is read.
    if (place_ == Place::kTitle) {
        out.lines.push_back(keyName(key_) + " does nothing here.");
        return;
    }
    if (place_ == Place::kGame) {
        out.lines.emplace_back("Game left.");
    }
    addAll(out, paragraphs(screenRows(screen)));
}

void Narrator::tellHelp(Utterance& out, const Screen& screen) {
    // Each wait within the help is one page: arriving from the title gives 1, and the next keys
    // give 2, 3 and 4.
    helpPage_ = place_ == Place::kHelp ? helpPage_ + 1 : 1;
    out.lines.push_back("Instructions, page " + decimal(helpPage_) + " of " +
                        decimal(HelpPages::kPageCount) + ".");
    addAll(out, paragraphs(rowsBeforePrompt(screen)));
    out.keys = helpPage_ < HelpPages::kPageCount ? kNextPageKeys : kAnyKeyTitle;
}

void Narrator::tellFinal(Utterance& out, const Screen& screen) const {
    // The fifteenth area ends the game before another wait on the board, so its points are told
    // here, with the names read earlier.
    if (place_ == Place::kGame) {
        addScore(out);
    }
    addAll(out, paragraphs(rowsBeforePrompt(screen)));
    out.keys = kAnyKeyTitle;
}

void Narrator::tellGame(Utterance& out) {
    const bool choosing = state_.readyToScore == 1;
    out.keys = choosing ? kAreaKeys : kHoldKeys;
    const bool newGame = place_ != Place::kGame;
    if (newGame) {
        out.lines.emplace_back("New game.");
    } else {
        addScore(out);
    }
    // The turn count is compared as well as the roll: an area scored after roll 1 leads to roll 1
    // again, and the roll number alone would hide the new dice.
    const bool newTurn = newGame || state_.turnsPlayed != said_.turnsPlayed;
    if (newTurn || shownRoll(state_) != shownRoll(said_)) {
        out.lines.push_back(diceWords());
        return;
    }
    for (int n = 1; n <= kDiceCount; ++n) {
        if (state_.die(n).held != said_.die(n).held) {
            out.lines.push_back("Die " + decimal(n) +
                                (state_.die(n).held == 1 ? " held." : " released."));
            return;
        }
    }
    if (state_.holdCursor != said_.holdCursor) {
        out.lines.push_back(dieWords(state_.holdCursor));
        return;
    }
    tellUnchanged(out);
}

// tellGame gets here only when turn, roll, holds and cursor are as they were. A letter that had
// scored would have raised the turn count, so an area letter here belongs to a used area.
void Narrator::tellUnchanged(Utterance& out) const {
    if (key_ == kDiceKey) {
        out.lines.push_back(diceWords());
    } else if (key_ == kCardKey) {
        out.lines.push_back(cardWords());
    } else if (key_ == kTotalsKey) {
        out.lines.push_back(totalsWords());
        out.lines.push_back(turnsWords());
    } else if (isAreaLetter(key_)) {
        out.lines.push_back(key_ + " is already scored.");
    } else if (state_.readyToScore == 1 && isHoldKey(key_)) {
        out.lines.emplace_back("No more rolls.");
    } else {
        out.lines.push_back(keyName(key_) + " does nothing here.");
    }
}

void Narrator::readBoardWords(const Screen& screen) {
    for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
        const board::CellPosition cell = board::categoryCell(letter);
        std::string label = labelAt(screen, cell.row, board::labelColumn(letter), cell.column);
        // "A. Ones" names the area Ones; its letter is said on its own.
        const std::size_t dot = label.find(". ");
        areaNames_[static_cast<std::size_t>(letter - kFirstCategory)] =
            dot == std::string::npos ? label : label.substr(dot + 2);
    }
    for (std::size_t i = 0; i < totalLabels_.size(); ++i) {
        totalLabels_[i] =
            labelAt(screen, kTotalCells[i].row, board::kBasicColumn, kTotalCells[i].column);
    }
}

void Narrator::addScore(Utterance& out) const {
    for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
        // The used flag is compared, not the score, so an area filled for nothing is told too, as
        // "0 points." One area is filled a turn, so the first match ends the search.
        if (state_.category(letter).used == 1 && said_.category(letter).used == 0) {
            const int points = state_.category(letter).score;
            out.lines.push_back(areaNames_[static_cast<std::size_t>(letter - kFirstCategory)] +
                                ", " + letter + ": " + decimal(points) +
                                (points == 1 ? " point." : " points."));
            out.lines.push_back(totalsWords());
            out.lines.push_back(turnsWords());
            return;
        }
    }
}

// With readyToScore at 1 this says "Roll 3 of 3" and asks for an area instead of naming the
// cursor, since holding no longer applies.
std::string Narrator::diceWords() const {
    std::string words =
        "Roll " + decimal(shownRoll(state_)) + " of " + decimal(kRollsPerTurn) + ":";
    for (int n = 1; n <= kDiceCount; ++n) {
        words += n == 1 ? " " : ", ";
        words += faceWords(state_.die(n));
        if (state_.die(n).held == 1) {
            words += " held";
        }
    }
    words += '.';
    if (state_.readyToScore == 1) {
        words += " Choose an area.";
    } else {
        words += " Cursor on die " + decimal(state_.holdCursor) + ".";
    }
    return words;
}

std::string Narrator::dieWords(int n) const {
    return "Die " + decimal(n) + ": " + faceWords(state_.die(n)) +
           (state_.die(n).held == 1 ? ", held." : ", not held.");
}

std::string Narrator::totalsWords() const {
    const ScoreSheet& sheet = state_.scoreSheet;
    const int values[] = {sheet.basicTotal, sheet.bonus, sheet.vorlaskTotal, sheet.grandTotal};
    std::string words;
    for (std::size_t i = 0; i < totalLabels_.size(); ++i) {
        words += i == 0 ? "" : ", ";
        words += totalLabels_[i] + " " + decimal(values[i]);
    }
    return words + ".";
}

// Counts finished turns, not the current one: during the first turn it says 0 of 15.
std::string Narrator::turnsWords() const {
    return decimal(state_.turnsPlayed) + " of " + decimal(kTurnsPerGame) + " turns played.";
}

std::string Narrator::cardWords() const {
    std::string words;
    for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
        const Category& area = state_.category(letter);
        words += letter == kFirstCategory ? "" : " ";
        // A used area with no points reads 0, an open one reads free.
        words += areaNames_[static_cast<std::size_t>(letter - kFirstCategory)] + ", " + letter +
                 ": " + (area.used == 1 ? decimal(area.score) : "free") + ".";
    }
    return words;
}

}  // namespace vorlask
