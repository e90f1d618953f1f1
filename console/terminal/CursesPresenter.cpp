#include "console/terminal/CursesPresenter.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Cp437.h"
#include "console/Placement.h"
#include "console/terminal/LineDrawing.h"
#include "console/terminal/TerminalOutput.h"
#include "console/terminal/TerminalType.h"

// After the project's headers: curses' macros would otherwise clash with their names.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#ifdef VORLASK_NCURSESW_FOLDER
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif

namespace vorlask {

namespace {

constexpr int kGrey = 7;
constexpr int kBlack = 0;
constexpr std::uint8_t kFullBlock = 0xDB;

// A capability's text without padding ("$<5>"), which only slows down old terminals.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>') {
                ++p;
            }
            if (*p == '\0') {
                break;
            }
            continue;
        }
        text += *p;
    }
    return text;
}

// A capability with its parameter; empty where the capability cannot take it.
std::string parameterised(const std::string& sequence, int parameter) {
    const char* text = tiparm(sequence.c_str(), parameter);
    return text != nullptr ? text : "";
}

// Whether leaving the cursor-addressing mode goes back to another screen, the player's own,
// so that nothing of the game's stays to be seen.
bool switchesScreens(std::string_view rmcup) {
    for (const char* mode : {"?1049l", "?1047l", "?47l"}) {
        if (rmcup.find(mode) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Whether the locale turns the character into one cell of the terminal's character set.
bool localeShows(wchar_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return wcwidth(character) == 1 && std::wcrtomb(bytes, character, &state) != std::size_t(-1);
}

// Curses takes its first size from LINES and COLUMNS where they are set, else from the window
// (which may be too large to allocate), else from the terminal type (which may have none, as
// TERM=linux). It is given the game's own size for newterm alone; resize() then takes the
// real one, bounded. The player's own values are put back after.
class FirstSize {
public:
    FirstSize() {
        for (Variable& variable : variables_) {
            if (const char* value = std::getenv(variable.name)) {
                variable.saved = value;
            }
            setenv(variable.name, variable.first, 1);
        }
    }
    ~FirstSize() {
        for (const Variable& variable : variables_) {
            if (variable.saved) {
                setenv(variable.name, variable.saved->c_str(), 1);
            } else {
                unsetenv(variable.name);
            }
        }
    }
    FirstSize(const FirstSize&) = delete;
    FirstSize& operator=(const FirstSize&) = delete;

private:
    struct Variable {
        const char* name;
        const char* first;
        std::optional<std::string> saved;
    };
    Variable variables_[2] = {{"LINES", "25", std::nullopt}, {"COLUMNS", "80", std::nullopt}};
};

std::FILE* openCopy(int fd, const char* mode) {
    const int copy = dup(fd);
    if (copy < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(copy, mode);
    if (file == nullptr) {
        close(copy);
    }
    return file;
}

void closeFiles(std::FILE* output, std::FILE* input) {
    if (output != nullptr) {
        std::fclose(output);
    }
    if (input != nullptr) {
        std::fclose(input);
    }
}

}  // namespace

std::unique_ptr<CursesPresenter> CursesPresenter::start(int inputFd, int outputFd,
                                                        const std::string& term, GlyphSet glyphs,
                                                        std::string& error) {
    std::FILE* output = openCopy(outputFd, "w");
    std::FILE* input = openCopy(inputFd, "r");
    if (output == nullptr || input == nullptr) {
        closeFiles(output, input);
        error = "cannot use the terminal's descriptors";
        return nullptr;
    }
    SCREEN* curses = nullptr;
    {
        const FirstSize firstSize;
        curses = newterm(term.c_str(), output, input);
    }
    if (curses == nullptr) {
        closeFiles(output, input);
        error = TerminalType::unknown(term);
        return nullptr;
    }
    if (capability("cup").empty()) {
        endwin();
        delscreen(curses);
        closeFiles(output, input);
        error = TerminalType::cannotPlaceCursor(term);
        return nullptr;
    }
    // Curses only draws: it must never read the keys, nor stop drawing to look for them.
    typeahead(-1);
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);

    ColourDepth depth = ColourDepth::kNone;
    bool brightBackgrounds = false;
    std::array<int, 16> numbers = ColourScheme::standardNumbers();
    if (has_colors() && start_color() == OK) {
        depth = ColourScheme::depthFor(true, COLORS, COLOR_PAIRS);
        brightBackgrounds = ColourScheme::brightBackgroundsFor(depth, COLOR_PAIRS);
        // A direct-colour terminal takes colour numbers from some number on as RGB.
        const std::string setaf = capability("setaf");
        if (depth == ColourDepth::kSixteen && !setaf.empty()) {
            numbers = ColourScheme::numbersFor(
                [&](int number) { return ColourScheme::asksForRgb(parameterised(setaf, number)); });
        }
        // Curses falls back to pair 0 at the end of every update. With pair 0 left as the
        // terminal's own colours that costs only a reset, not a reset and two colours.
        use_default_colors();
    }
    return std::unique_ptr<CursesPresenter>(new CursesPresenter(
        curses, output, input, ColourScheme(depth, brightBackgrounds, numbers), glyphs));
}

CursesPresenter::CursesPresenter(::screen* curses, std::FILE* output, std::FILE* input,
                                 const ColourScheme& scheme, GlyphSet glyphs)
    : curses_(curses), output_(output), input_(input), scheme_(scheme) {
    for (const PairColours& pair : scheme_.pairs()) {
        init_extended_pair(pair.pair, pair.foreground, pair.background);
    }
    for (int code = 0; code < 256; ++code) {
        glyphs_[code] = glyphFor(static_cast<std::uint8_t>(code), glyphs);
    }
    // Without an alternate screen the game's screen would stay on the terminal: it is left
    // cleared in grey on black, the cursor at the top, as the PC leaves its screen.
    const std::string rmcup = capability("rmcup");
    if (!switchesScreens(rmcup)) {
        std::string greyOnBlack;
        const std::string setaf = capability("setaf");
        const std::string setab = capability("setab");
        if (scheme_.depth() != ColourDepth::kNone && !setaf.empty() && !setab.empty()) {
            greyOnBlack += parameterised(setaf, scheme_.number(kGrey));
            greyOnBlack += parameterised(setab, scheme_.number(kBlack));
        }
        const std::string clear = capability("clear");
        if (!clear.empty()) {
            leaveBytes_ = capability("sgr0") + greyOnBlack + clear + capability("op");
        }
    }
    resetBytes_ = capability("sgr0") + capability("op") + leaveBytes_ + capability("cnorm") + rmcup;

    const CellLook blank = scheme_.look(kGrey, kBlack);
    cchar_t background;
    const wchar_t space[] = {L' ', L'\0'};
    setcchar(&background, space, A_NORMAL, blank.pair, nullptr);
    wbkgrndset(stdscr, &background);
}

CursesPresenter::~CursesPresenter() {
    if (isendwin() == FALSE) {
        endwin();
    }
    delscreen(curses_);
    closeFiles(output_, input_);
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

CursesPresenter::Glyph CursesPresenter::glyphFor(std::uint8_t code, GlyphSet glyphs) {
    const auto character = static_cast<wchar_t>(cp437::toUnicode(code));
    if (glyphs == GlyphSet::kUnicode) {
        // A glyph that the locale cannot show in one cell would shift the rest of its row.
        return {wcwidth(character) == 1 ? character : L'?', false};
    }
    const LineDrawingGlyph fallback = lineDrawingGlyph(code);
    if (code >= 0x20 && code < 0x7F) {
        return {static_cast<wchar_t>(code), false};
    }
    // The locale's own character set may have it (a Latin-1 letter on a Latin-1 terminal).
    if (code >= 0x80 && localeShows(character)) {
        return {character, false};
    }
    if (fallback.lineDrawing != 0 && (NCURSES_ACS(fallback.lineDrawing) & A_ALTCHARSET) != 0) {
        return {static_cast<wchar_t>(fallback.lineDrawing), true};
    }
    return {static_cast<wchar_t>(static_cast<unsigned char>(fallback.ascii)), false};
}

void CursesPresenter::suspend() {
    endwin();
    // After curses has put the cursor at the bottom left, where the shell would go on.
    writeWithin(fileno(output_), leaveBytes_, -1);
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
    const auto lines = sizeNotice(LINES, COLS);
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
    const Glyph& glyph = glyphs_[cell.code];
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
