#include "console/terminal/CursesPresenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "console/terminal/CursesColours.h"
#include "console/terminal/TerminalOutput.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

namespace {

constexpr std::uint8_t kFullBlock = 0xDB;

}  // namespace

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
      leaving_(screenLeaving(scheme_)) {
    defineColourPairs(scheme_);
}

void CursesPresenter::resize(int rows, int columns) { resize_term(rows, columns); }

int CursesPresenter::rows() const { return LINES; }

int CursesPresenter::columns() const { return COLS; }

void CursesPresenter::suspend() {
    session_->end();
    // After curses has put the cursor at the bottom left, where the shell would go on.
    writeWithin(session_->outputFd(), leaving_.clearing, -1);
}

void CursesPresenter::writeCells(int row, int column, std::span<const Cell> cells) {
    for (const Cell& cell : cells) {
        if (row >= 0 && row < Placement::kMostRows && column >= 0 &&
            column < Placement::kMostColumns) {
            bool& bold = boldGlyphs_[row][column];
            if (bold && column + 1 < COLS) {
                neighbours_.emplace_back(row, column + 1);
            }
            bold = drawCell(row, column, cell);
        }
        ++column;
    }
}

void CursesPresenter::blank() {
    // Not only what curses thinks has changed: a glyph may have left pixels in cells that
    // curses takes for blank, and only a cleared terminal is sure to have none.
    werase(stdscr);
    clearok(curscr, TRUE);
    boldGlyphs_ = {};
    neighbours_.clear();
}

void CursesPresenter::showNotice(const std::vector<std::string>& lines) {
    blank();
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        mvwaddnstr(stdscr, row, 0, lines[row].c_str(), COLS);
    }
}

void CursesPresenter::flush() {
    // A bold glyph may reach a pixel into the next cell (a terminal strikes it twice, a pixel
    // apart), and the terminal repaints only the cells it is sent: once the glyph changes, the
    // cell after it goes again even where it did not change.
    for (const auto& [row, column] : neighbours_) {
        resend(row, column);
    }
    neighbours_.clear();
    wnoutrefresh(stdscr);
    doupdate();
}

void CursesPresenter::resend(int terminalRow, int terminalColumn) {
    // What curses believes the terminal shows in that cell is forgotten, so it sends it.
    WINDOW* cell = derwin(stdscr, 1, 1, terminalRow, terminalColumn);
    if (cell == nullptr) {
        return;
    }
    wredrawln(cell, 0, 1);
    delwin(cell);
    wtouchln(stdscr, terminalRow, 1, 1);
}

bool CursesPresenter::drawCell(int terminalRow, int terminalColumn, const Cell& cell) {
    std::optional<CellLook> solid;
    if (cell.code == kFullBlock) {
        solid = scheme_.solid(cell.foreground);
    }
    const CellLook look = solid.value_or(scheme_.look(cell.foreground, cell.background));
    const CursesGlyph& glyph = glyphs_[cell.code];
    const wchar_t text[] = {look.blank ? L' ' : glyph.character, L'\0'};
    attr_t attributes = A_NORMAL;
    if (glyph.lineDrawing && !look.blank) {
        attributes |= A_ALTCHARSET;
    }
    if (look.bold) {
        attributes |= A_BOLD;
    }
    if (look.reverse) {
        attributes |= A_REVERSE;
    }
    cchar_t character;
    setcchar(&character, text, attributes, look.pair, nullptr);
    mvwadd_wch(stdscr, terminalRow, terminalColumn, &character);
    return look.bold && !look.blank && cell.code != ' ';
}

}  // namespace vorlask
