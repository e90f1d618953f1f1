#pragma once

#include <array>
#include <memory>
#include <string>

#include "console/ChangeTracker.h"
#include "console/Screen.h"
#include "console/terminal/ColourScheme.h"
#include "console/terminal/CursesGlyphs.h"
#include "console/terminal/CursesSession.h"
#include "console/terminal/ScreenLeaving.h"
#include "console/terminal/TerminalLocale.h"

namespace vorlask {

// Mirrors the in-memory screen on a terminal through curses, for output only: the keys are
// read elsewhere. It places the screen in the terminal and writes its cells. It keeps a copy of
// what it last showed and sends only the cells that changed since, so a frame in which nothing
// changed costs nothing.
class CursesPresenter {
public:
    // Starts curses on the descriptors; nullptr, with the reason in error, if it cannot.
    static std::unique_ptr<CursesPresenter> start(int inputFd, int outputFd,
                                                  const std::string& term, GlyphSet glyphs,
                                                  std::string& error);
    ~CursesPresenter() = default;
    CursesPresenter(const CursesPresenter&) = delete;
    CursesPresenter& operator=(const CursesPresenter&) = delete;

    void present(const Screen& screen);
    // Takes the terminal's new size and draws everything again.
    void resize(int rows, int columns);
    // Hands the terminal over to the shell (Ctrl-Z) or for good (the program ends).
    void suspend();
    // Whether the terminal is too small and shows the size it needs instead of the game.
    bool showsNotice() const { return noticeShown_; }

    // What puts the terminal back as curses found it: attributes, colours, cursor, screen; on
    // a terminal without an alternate screen, that screen cleared in grey on black.
    const std::string& resetBytes() const { return leaving_.reset; }

private:
    CursesPresenter(std::unique_ptr<CursesSession> session, const ColourScheme& scheme,
                    GlyphSet glyphs);

    void redrawAll();
    void draw();
    void drawNotice();
    // Returns whether the cell shows a bold glyph.
    bool drawCell(int terminalRow, int terminalColumn, const Cell& cell);
    void resend(int terminalRow, int terminalColumn);

    std::unique_ptr<CursesSession> session_;
    ColourScheme scheme_;
    CursesGlyphs glyphs_;
    ScreenLeaving leaving_;
    const Screen* screen_ = nullptr;
    ChangeTracker tracker_;
    bool noticeShown_ = false;
    // Which cells of the screen show a bold glyph on the terminal.
    std::array<std::array<bool, Screen::kMaxColumns>, Screen::kRows> boldGlyphs_{};
};

}  // namespace vorlask
