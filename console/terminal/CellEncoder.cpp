/*
 * Builds the bytes that draw cells by comparing each request with a record of what the terminal
 * has in force. moveTo and render append to bytes_ and update that record together; take hands the
 * bytes over and leaves the record as it is. The record therefore holds only if the taken bytes
 * reach the terminal in order, and forget has to follow output from elsewhere. Capabilities a
 * terminal lacks are empty strings, which the choice of the shortest move passes over.
 */
#include "console/terminal/CellEncoder.h"

#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "console/terminal/TerminalCapabilities.h"

namespace vorlask {

namespace {

// Repeated single steps are shorter than a step with its count only for a few cells.
constexpr int kMostSingleSteps = 4;

// An empty step gives an empty result however often it is repeated, so a missing capability still
// reads as missing.
std::string repeated(const std::string& step, int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) {
        steps += step;
    }
    return steps;
}

// The shortest of the ways, those that the terminal has (not empty).
std::string shortest(std::initializer_list<std::string> ways) {
    const std::string* best = nullptr;
    for (const std::string& way : ways) {
        // On equal length the earlier way stays, so the order in which callers list the ways
        // decides ties.
        if (!way.empty() && (best == nullptr || way.size() < best->size())) {
            best = &way;
        }
    }
    return best != nullptr ? *best : std::string();
}

// In the order of CellEncoder::Counted.
constexpr std::string DrawingSequences::*kCountedSequences[] = {
    &DrawingSequences::column,     &DrawingSequences::row,       &DrawingSequences::right,
    &DrawingSequences::left,       &DrawingSequences::up,        &DrawingSequences::down,
    &DrawingSequences::foreground, &DrawingSequences::background};

}  // namespace

DrawingSequences DrawingSequences::ofTerminal() {
    DrawingSequences sequences;
    sequences.cursorAddress = capability("cup");
    sequences.column = capability("hpa");
    sequences.row = capability("vpa");
    sequences.right = capability("cuf");
    sequences.left = capability("cub");
    sequences.up = capability("cuu");
    sequences.down = capability("cud");
    sequences.rightOne = capability("cuf1");
    sequences.leftOne = capability("cub1");
    sequences.carriageReturn = capability("cr");
    sequences.normal = capability("sgr0");
    sequences.ownColours = capability("op");
    sequences.bold = capability("bold");
    sequences.reverse = capability("rev");
    sequences.lineDrawingOn = capability("smacs");
    sequences.lineDrawingOff = capability("rmacs");
    sequences.foreground = capability("setaf");
    sequences.background = capability("setab");
    sequences.clearScreen = capability("clear");
    sequences.movesInStandout = capabilityFlag("msgr");
    sequences.erasesInBackground = capabilityFlag("bce");
    return sequences;
}

bool CellEncoder::clear(const CellRendition& rendition) {
    // The optionals are tested for presence, not value, so colour 0 counts as a colour too.
    const bool coloured = rendition.foreground || rendition.background || rendition.reverse;
    if (sequences_.clearScreen.empty() || (coloured && !sequences_.erasesInBackground)) {
        return false;
    }
    // The rendition goes out first, since the clear fills with the background in force at that
    // moment.
    render(rendition);
    bytes_ += sequences_.clearScreen;
    cursorKnown_ = true;
    row_ = 0;
    column_ = 0;
    return true;
}

void CellEncoder::endRendition() {
    // Comparing the optional with false is true both when line drawing is on and when its state is
    // unknown.
    if (!renditionKnown_ || bold_ || reverse_ || foreground_ || background_ ||
        lineDrawing_ != false) {
        if (!renditionKnown_ || foreground_ || background_) {
            bytes_ += sequences_.ownColours;
        }
        normalRendition();
        // Still on or unknown here means that the normal rendition did not switch the set off, so
        // it takes its own sequence.
        if (lineDrawing_ != false) {
            bytes_ += sequences_.lineDrawingOff;
            lineDrawing_ = false;
        }
    }
}

void CellEncoder::forget() {
    // With these unset, the next move uses the full address, as relative moves need a known start,
    // and the next render begins from the normal rendition.
    cursorKnown_ = false;
    renditionKnown_ = false;
}

std::string CellEncoder::take() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
}

std::string CellEncoder::withCount(Counted which, int count) {
    static_assert(std::size(kCountedSequences) == kCountedKinds);
    auto& formatted = formatted_[static_cast<std::size_t>(which)];
    for (const auto& [known, bytes] : formatted) {
        if (known == count) {
            return bytes;
        }
    }
    // A missing sequence is remembered as empty as well, so parameterised is never handed an empty
    // one.
    const std::string& sequence = sequences_.*kCountedSequences[static_cast<std::size_t>(which)];
    formatted.emplace_back(count, sequence.empty() ? "" : parameterised(sequence, count));
    return formatted.back().second;
}

void CellEncoder::moveTo(int row, int column) {
    if (cursorKnown_ && row == row_ && column == column_) {
        return;
    }
    // Where the cursor must not move with an attribute on, the attributes go first.
    if (!sequences_.movesInStandout && (bold_ || reverse_)) {
        normalRendition();
    }
    // The full address is the starting candidate, and the only one while the cursor's place is
    // unknown.
    std::string move = parameterised(sequences_.cursorAddress, row, column);
    if (cursorKnown_) {
        const std::string across = horizontalMove(column);
        if (row == row_) {
            move = shortest({move, across});
        } else if (column == column_ || !across.empty()) {
            // Row and column can be changed separately if each has a way: from row 3, column 10 to
            // row 4, column 0, one step down and a carriage return may beat the full address. If
            // the column differs and across is empty, the vertical move alone would end in the
            // wrong column, so the full address stays.
            const int rows = std::abs(row - row_);
            const std::string vertical =
                shortest({withCount(Counted::kRow, row),
                          withCount(row < row_ ? Counted::kUp : Counted::kDown, rows)});
            if (!vertical.empty()) {
                move = shortest({move, vertical + across});
            }
        }
    }
    bytes_ += move;
    cursorKnown_ = true;
    row_ = row;
    column_ = column;
}

std::string CellEncoder::horizontalMove(int column) {
    if (column == column_) {
        return {};
    }
    const int columns = std::abs(column - column_);
    const std::string& one = column > column_ ? sequences_.rightOne : sequences_.leftOne;
    // Three cells to the right may be three single steps, while five are left to the counted
    // forms.
    const std::string steps = columns <= kMostSingleSteps ? repeated(one, columns) : "";
    std::string fromStart;
    if (!sequences_.carriageReturn.empty()) {
        fromStart = column == 0 ? sequences_.carriageReturn
                                : sequences_.carriageReturn + withCount(Counted::kRight, column);
        // Without a counted move right, the carriage return alone would leave the cursor in column
        // 0, so this way is dropped. With it, going from column 70 to 2 can be a return and 2 to
        // the right instead of 68 to the left.
        if (column != 0 && sequences_.right.empty()) {
            fromStart.clear();
        }
    }
    return shortest({withCount(Counted::kColumn, column),
                     withCount(column > column_ ? Counted::kRight : Counted::kLeft, columns), steps,
                     fromStart});
}

void CellEncoder::render(const CellRendition& rendition) {
    // Bold, reverse and a colour of the terminal's own can only be undone all together.
    if (!renditionKnown_ || (bold_ && !rendition.bold) || (reverse_ && !rendition.reverse) ||
        (foreground_ && !rendition.foreground) || (background_ && !rendition.background)) {
        // This clears the recorded attributes and colours, so the steps below send again those
        // that the new rendition still wants.
        normalRendition();
    }
    if (rendition.bold && !bold_) {
        bytes_ += sequences_.bold;
        bold_ = true;
    }
    if (rendition.reverse && !reverse_) {
        bytes_ += sequences_.reverse;
        reverse_ = true;
    }
    if (rendition.foreground && rendition.foreground != foreground_ &&
        !sequences_.foreground.empty()) {
        // The colour is recorded only when it is sent, so foreground_ tells what the terminal has,
        // not what was asked for.
        bytes_ += withCount(Counted::kForeground, *rendition.foreground);
        foreground_ = rendition.foreground;
    }
    if (rendition.background && rendition.background != background_ &&
        !sequences_.background.empty()) {
        bytes_ += withCount(Counted::kBackground, *rendition.background);
        background_ = rendition.background;
    }
    // An unknown state differs from both on and off, so the set is then always chosen outright.
    if (lineDrawing_ != rendition.lineDrawing) {
        bytes_ += rendition.lineDrawing ? sequences_.lineDrawingOn : sequences_.lineDrawingOff;
        lineDrawing_ = rendition.lineDrawing;
    }
}

void CellEncoder::normalRendition() {
    bytes_ += sequences_.normal;
    renditionKnown_ = true;
    foreground_.reset();
    background_.reset();
    bold_ = false;
    reverse_ = false;
    // Most terminals' normal rendition leaves the line-drawing set too, but not all.
    const bool leavesLineDrawing =
        sequences_.lineDrawingOff.empty() ||
        sequences_.normal.find(sequences_.lineDrawingOff) != std::string::npos;
    if (leavesLineDrawing) {
        lineDrawing_ = false;
    } else if (lineDrawing_ != false) {
        // The set was on or unknown, and this terminal's normal sequence does not contain the one
        // that ends it, so neither state can be assumed. A set known to be off stays off.
        lineDrawing_.reset();
    }
}

}  // namespace vorlask
