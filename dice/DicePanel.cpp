/*
 * Draws a die as three rows of solid body with pips printed over it, and gives each die the colour
 * group that its value scores on. Layouts, pip colours and groups sit in tables indexed by face
 * minus one, so a value has to pass isFace before any lookup. The body must be drawn before the
 * face, because drawing a face only adds pips and wipes none that are already there.
 */
#include "dice/DicePanel.h"

#include <array>
#include <cstddef>
#include <span>

#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

constexpr int kFaces = 6;
constexpr int kBodyColour = 7;
constexpr int kBodyBackground = 0;
// The pips' background is the body's foreground colour, so the cell around a pip blends into the
// solid blocks.
constexpr int kPipBackground = kBodyColour;
constexpr const char* kBodyRow = "███████";
constexpr const char* kPip = "■";

enum class PipColumn { kLeft, kCentre, kRight };

struct Pip {
    int row;
    PipColumn column;
};

constexpr int kTop = board::kDieTopRow;
constexpr int kMiddle = board::kDieMiddleRow;
constexpr int kBottom = board::kDieBottomRow;
constexpr PipColumn kL = PipColumn::kLeft;
constexpr PipColumn kC = PipColumn::kCentre;
constexpr PipColumn kR = PipColumn::kRight;

// Pips in the order they are drawn.
constexpr std::array<Pip, 1> kFace1{{{kMiddle, kC}}};
constexpr std::array<Pip, 2> kFace2{{{kTop, kL}, {kBottom, kR}}};
constexpr std::array<Pip, 3> kFace3{{{kTop, kL}, {kMiddle, kC}, {kBottom, kR}}};
constexpr std::array<Pip, 4> kFace4{{{kTop, kL}, {kBottom, kL}, {kTop, kR}, {kBottom, kR}}};
constexpr std::array<Pip, 5> kFace5{
    {{kTop, kL}, {kBottom, kL}, {kMiddle, kC}, {kTop, kR}, {kBottom, kR}}};
constexpr std::array<Pip, 6> kFace6{
    {{kTop, kL}, {kMiddle, kL}, {kBottom, kL}, {kTop, kR}, {kMiddle, kR}, {kBottom, kR}}};

// Indexed by face minus one: a five is entry 4, kFace5. The spans only point at the arrays above
// and copy nothing.
constexpr std::array<std::span<const Pip>, kFaces> kPipLayouts{kFace1, kFace2, kFace3,
                                                               kFace4, kFace5, kFace6};

// The pip colour is what the colour-dependent areas score on.
constexpr std::array<ColourGroup, kFaces> kColourGroups{kBlack, kRed, kGreen, kGreen, kRed, kBlack};
// Runs parallel to kColourGroups: faces of one group share a colour, 1 with 6, 2 with 5 and 3 with
// 4. Change both tables together.
constexpr std::array<int, kFaces> kPipColours{0, 4, 10, 10, 4, 0};

bool isFace(int value) { return value >= 1 && value <= kFaces; }

int columnOf(int die, PipColumn column) {
    switch (column) {
        case PipColumn::kLeft:
            return board::leftPipColumn(die);
        case PipColumn::kCentre:
            return board::centreColumn(die);
        case PipColumn::kRight:
            return board::rightPipColumn(die);
    }
    return board::centreColumn(die);
}

}  // namespace

ColourGroup colourGroupOfFace(int value) {
    return isFace(value) ? kColourGroups[static_cast<std::size_t>(value - 1)] : kUnassigned;
}

void DicePanel::assignColourGroups() {
    for (Die& die : state_.dice) {
        // A die whose value is no face keeps the group it had; it is not set to kUnassigned.
        if (isFace(die.value)) {
            die.colourGroup = colourGroupOfFace(die.value);
        }
    }
}

void DicePanel::drawDieBody(int n) {
    console_.setColour(kBodyColour, kBodyBackground);
    for (const int row : {board::kDieTopRow, board::kDieMiddleRow, board::kDieBottomRow}) {
        console_.moveCursor(row, board::bodyColumn(n));
        console_.print(kBodyRow);
    }
}

void DicePanel::drawFace(int n, int face) {
    if (!isFace(face)) {
        return;
    }
    const auto index = static_cast<std::size_t>(face - 1);
    console_.setColour(kPipColours[index], kPipBackground);
    for (const Pip& pip : kPipLayouts[index]) {
        console_.moveCursor(pip.row, columnOf(n, pip.column));
        console_.print(kPip);
    }
}

}  // namespace vorlask
