#include "console/terminal/CursesPresenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "console/Placement.h"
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

void CursesPresenter::present(const Screen& screen) {
    screen_ = &screen;
    if (noticeShown_) {
        return;
    }
    if (tracker_.extentOf(screen) == ChangeTracker::Extent::kNone) {
        // Nothing to send, but what shows is this screen now.
        tracker_.take(screen, [](int, int, const Cell&) {});
        return;
    }
    draw();
}

void CursesPresenter::resize(int rows, int columns) {
    resize_term(rows, columns);
    redrawAll();
}

void CursesPresenter::suspend() {
    session_->end();
    // After curses has put the cursor at the bottom left, where the shell would go on.
    writeWithin(session_->outputFd(), leaving_.clearing, -1);
}

void CursesPresenter::redrawAll() {
    // What the terminal shows now is unknown: clear it and send every cell.
    clearok(curscr, TRUE);
    boldGlyphs_ = {};
    noticeShown_ = false;
    tracker_.forget();
    if (screen_ != nullptr) {
        draw();
        return;
    }
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
}

void CursesPresenter::draw() {
    const Placement placement = Placement::of(LINES, COLS, screen_->columns());
    if (!placement.fits) {
        drawNotice();
        return;
    }
    if (tracker_.extentOf(*screen_) == ChangeTracker::Extent::kWhole) {
        // Not only what curses thinks has changed: a glyph may have left pixels in cells that
        // curses takes for blank, and only a cleared terminal is sure to have none. A blanked
        // screen that looks as before changes no pixel, and the tracker sends none of it.
        werase(stdscr);
        clearok(curscr, TRUE);
        boldGlyphs_ = {};
    }
    std::vector<std::pair<int, int>> neighbours;
    tracker_.take(*screen_, [&](int row, int column, const Cell& cell) {
        if (row > Placement::kRows) {
            return;
        }
        bool& bold = boldGlyphs_[row - 1][column - 1];
        if (bold && column < screen_->columns()) {
            neighbours.emplace_back(row, column + 1);
        }
        bold = drawCell(placement.top + row - 1, placement.left + column - 1, cell);
    });
    // A bold glyph may reach a pixel into the next cell (a terminal strikes it twice, a pixel
    // apart), and the terminal repaints only the cells it is sent: once the glyph changes, the
    // cell after it goes again even where it did not change.
    for (const auto& [row, column] : neighbours) {
        resend(placement.top + row - 1, placement.left + column - 1);
    }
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

void CursesPresenter::drawNotice() {
    werase(stdscr);
    const auto lines = sizeNotice("terminal", LINES, COLS);
    for (int row = 0; row < static_cast<int>(lines.size()) && row < LINES; ++row) {
        mvwaddnstr(stdscr, row, 0, lines[row].c_str(), COLS);
    }
    noticeShown_ = true;
    tracker_.forget();
    wnoutrefresh(stdscr);
    doupdate();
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
