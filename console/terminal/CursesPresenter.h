#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "console/ChangeTracker.h"
#include "console/Screen.h"
#include "console/terminal/ColourScheme.h"
#include "console/terminal/TerminalLocale.h"

struct screen;  // curses' own, kept out of this header

namespace vorlask {

// Mirrors the in-memory screen on a terminal through curses, for output only: the keys are
// read elsewhere. It keeps a copy of what it last showed and sends only the cells that
// changed since, so a frame in which nothing changed costs nothing.
class CursesPresenter {
public:
    // Starts curses on the descriptors; nullptr, with the reason in error, if it cannot.
    static std::unique_ptr<CursesPresenter> start(int inputFd, int outputFd,
                                                  const std::string& term, GlyphSet glyphs,
                                                  std::string& error);
    ~CursesPresenter();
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
    const std::string& resetBytes() const { return resetBytes_; }

private:
    // A glyph as curses draws it: a character, or a letter of the line-drawing set.
    struct Glyph {
        wchar_t character = L'?';
        bool lineDrawing = false;
    };

    CursesPresenter(::screen* curses, std::FILE* output, std::FILE* input,
                    const ColourScheme& scheme, GlyphSet glyphs);
    static Glyph glyphFor(std::uint8_t code, GlyphSet glyphs);

    void redrawAll();
    void draw();
    void drawNotice();
    // Returns whether the cell shows a bold glyph.
    bool drawCell(int terminalRow, int terminalColumn, const Cell& cell);
    void resend(int terminalRow, int terminalColumn);

    ::screen* curses_;
    std::FILE* output_;
    std::FILE* input_;
    ColourScheme scheme_;
    std::array<Glyph, 256> glyphs_{};
    std::string resetBytes_;
    std::string leaveBytes_;  // what clears the screen where no other screen comes back
    const Screen* screen_ = nullptr;
    ChangeTracker tracker_;
    bool noticeShown_ = false;
    // Which cells of the screen show a bold glyph on the terminal.
    std::array<std::array<bool, Screen::kMaxColumns>, Screen::kRows> boldGlyphs_{};
};

}  // namespace vorlask
