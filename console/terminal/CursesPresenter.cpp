#include "console/terminal/CursesPresenter.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "console/terminal/CursesColours.h"
#include "console/terminal/TerminalOutput.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

std::unique_ptr<CursesPresenter> CursesPresenter::start(int inputFd, int outputFd,
                                                        const std::string& term, GlyphSet glyphs,
                                                        std::string& error) {
    auto session = CursesSession::start(inputFd, outputFd, term, error);
    if (!session) {
        return nullptr;
    }
    const ColourScheme scheme = startColours();
    return std::unique_ptr<CursesPresenter>(
        new CursesPresenter(std::move(session), scheme, glyphs));
}

CursesPresenter::CursesPresenter(std::unique_ptr<CursesSession> session, const ColourScheme& scheme,
                                 GlyphSet glyphs)
    : session_(std::move(session)),
      scheme_(scheme),
      glyphs_(cursesGlyphs(glyphs)),
      leaving_(screenLeaving(scheme_)),
      encoder_(DrawingSequences::ofTerminal()) {
    const std::vector<PairColours> pairs = scheme_.pairs();
    // Curses keeps only grey on black, to clear the terminal in: its window holds nothing else.
    defineBlankColours(scheme_, pairs);
    werase(stdscr);
    // The terminal's numbers of each pair's colours, for the drawings alone.
    PairNumbers pairColours;
    for (const PairColours& pair : pairs) {
        const auto index = static_cast<std::size_t>(pair.pair);
        if (pairColours.size() <= index) {
            pairColours.resize(index + 1, {0, 0});
        }
        pairColours[index] = {pair.foreground, pair.background};
    }
    for (int foreground = 0; foreground < ColourScheme::kPcForegrounds; ++foreground) {
        for (int background = 0; background < ColourScheme::kPcBackgrounds; ++background) {
            drawings_[static_cast<std::size_t>(foreground * ColourScheme::kPcBackgrounds +
                                               background)] =
                drawingOfLook(scheme_.look(foreground, background), pairColours);
        }
        if (const std::optional<CellLook> solid = scheme_.solid(foreground)) {
            solidDrawings_[static_cast<std::size_t>(foreground)] =
                drawingOfLook(*solid, pairColours);
        }
    }
    resize(LINES, COLS);
}

void CursesPresenter::resize(int rows, int columns) {
    resize_term(rows, columns);
    shownColumns_ = std::max(COLS, 0);
    shown_.assign(static_cast<std::size_t>(std::max(LINES, 0)) * shownColumns_, kGreyOnBlack);
    encoder_.forget();
}

int CursesPresenter::rows() const { return LINES; }

int CursesPresenter::columns() const { return COLS; }

void CursesPresenter::suspend() {
    // Curses believes the terminal in its normal rendition: it is put there first.
    encoder_.endRendition();
    writeWithin(session_->outputFd(), heldOutput() + encoder_.take(), -1);
    encoder_.forget();
    session_->end();
    suspended_ = true;
    // After curses has put the cursor at the bottom left, where the shell would go on.
    writeWithin(session_->outputFd(), leaving_.clearing, -1);
}

Cell& CursesPresenter::shown(int terminalRow, int terminalColumn) {
    return shown_[static_cast<std::size_t>(terminalRow) * shownColumns_ + terminalColumn];
}

void CursesPresenter::writeCells(int row, int column, std::span<const Cell> cells) {
    const int rowLimit = std::min(LINES, Placement::kMostRows);
    const int columnLimit = std::min(COLS, Placement::kMostColumns);
    for (const Cell& cell : cells) {
        if (row >= 0 && row < rowLimit && column >= 0 && column < columnLimit) {
            Cell& shownCell = shown(row, column);
            if (showsBold(shownCell) && column + 1 < COLS) {
                neighbours_.emplace_back(row, column + 1);
            }
            shownCell = cell;
            drawCell(row, column, cell);
        }
        ++column;
    }
}

void CursesPresenter::blank() {
    // Not only the cells that seem to have changed: a glyph may have left pixels in cells
    // taken for blank, and only a cleared terminal is sure to have none. It is cleared in grey
    // on black, before the cells written after this: in the frame's own write where the
    // terminal clears in the colours in force, else by curses at the flush, which clears any
    // terminal (one without back-colour erase with a blank in each cell).
    encoder_.take();
    encoder_.forget();
    if (!encoder_.clear(drawingOf(kGreyOnBlack).rendition)) {
        // Erased, every cell of curses' window counts as changed: without that its flush
        // writes no blank where the terminal cannot clear in grey on black.
        werase(stdscr);
        clearok(curscr, TRUE);
        clearing_ = true;
    }
    std::fill(shown_.begin(), shown_.end(), kGreyOnBlack);
    neighbours_.clear();
}

void CursesPresenter::showNotice(const std::vector<std::string>& lines) {
    blank();
    std::vector<Cell> cells;
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        cells.clear();
        for (const char character : lines[row]) {
            cells.push_back({static_cast<std::uint8_t>(character), kGreyOnBlack.foreground,
                             kGreyOnBlack.background});
        }
        writeCells(row, 0, cells);
    }
}

void CursesPresenter::flush() {
    // A bold glyph may reach a pixel into the next cell (a terminal strikes it twice, a pixel
    // apart), and the terminal repaints only the cells it is sent: once the glyph changes, the
    // cell after it goes again even where it did not change.
    for (const auto& [row, column] : neighbours_) {
        if (row < LINES && column < COLS) {
            drawCell(row, column, shown(row, column));
        }
    }
    neighbours_.clear();
    if (suspended_ || clearing_) {
        // Curses takes the terminal back after a stop, with a clear of its own: where the
        // cells were not blanked for it, all that shows goes again after.
        const bool repaintAfter = !clearing_;
        // Curses clears in what its next screen holds: unless stdscr's blanks are copied
        // there, the blanks it started with, in the terminal's own colours.
        wnoutrefresh(stdscr);
        doupdate();
        suspended_ = false;
        clearing_ = false;
        if (repaintAfter) {
            encoder_.take();
            encoder_.forget();
            repaint();
        }
    }
    const std::string bytes = heldOutput() + encoder_.take();
    if (!bytes.empty()) {
        writeWithin(session_->outputFd(), bytes, -1);
    }
}

std::string CursesPresenter::heldOutput() {
    std::string bytes;
    bytes.swap(withNextFrame_);
    return bytes;
}

void CursesPresenter::writeHeldOutput() {
    const std::string bytes = heldOutput();
    if (!bytes.empty()) {
        writeWithin(session_->outputFd(), bytes, -1);
    }
}

void CursesPresenter::repaint() {
    for (int row = 0; row < std::min(LINES, Placement::kMostRows); ++row) {
        for (int column = 0; column < std::min(COLS, Placement::kMostColumns); ++column) {
            if (shown(row, column) != kGreyOnBlack) {
                drawCell(row, column, shown(row, column));
            }
        }
    }
}

CursesPresenter::CellDrawing CursesPresenter::drawingOfLook(const CellLook& look,
                                                            const PairNumbers& pairColours) {
    CellDrawing drawing;
    const auto pair = static_cast<std::size_t>(look.pair);
    if (look.pair > 0 && pair < pairColours.size()) {
        drawing.rendition.foreground = pairColours[pair].first;
        drawing.rendition.background = pairColours[pair].second;
    }
    drawing.rendition.bold = look.bold;
    drawing.rendition.reverse = look.reverse;
    drawing.lineRendition = drawing.rendition;
    // A blank is a space, never a letter of the line-drawing set.
    drawing.lineRendition.lineDrawing = !look.blank;
    drawing.blank = look.blank;
    drawing.bold = look.bold && !look.blank;
    return drawing;
}

bool CursesPresenter::showsBold(const Cell& cell) const {
    return drawingOf(cell).bold && cell.code != ' ';
}

void CursesPresenter::drawCell(int terminalRow, int terminalColumn, const Cell& cell) {
    const CellDrawing& drawing = drawingOf(cell);
    const CursesGlyph& glyph = glyphs_[cell.code];
    encoder_.put(terminalRow, terminalColumn,
                 glyph.lineDrawing ? drawing.lineRendition : drawing.rendition,
                 drawing.blank ? std::string_view(" ") : std::string_view(glyph.bytes),
                 terminalColumn + 1 >= COLS);
}

}  // namespace vorlask
