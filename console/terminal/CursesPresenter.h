#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/CellSurface.h"
#include "console/Placement.h"
#include "console/Screen.h"
#include "console/terminal/CellEncoder.h"
#include "console/terminal/ColourScheme.h"
#include "console/terminal/CursesGlyphs.h"
#include "console/terminal/CursesSession.h"
#include "console/terminal/ScreenLeaving.h"
#include "console/terminal/TerminalLocale.h"

namespace vorlask {

// The terminal as a surface of cells, for output only: the keys are read elsewhere. Curses
// sets the terminal up, clears it and hands it back; the cells are written here, each frame in
// one write, keeping what the terminal has in force from one frame to the next.
class CursesPresenter final : public CellSurface {
public:
    // Starts curses on the descriptors; nullptr, with the reason in error, if it cannot.
    static std::unique_ptr<CursesPresenter> start(int inputFd, int outputFd,
                                                  const std::string& term, GlyphSet glyphs,
                                                  std::string& error);
    ~CursesPresenter() override = default;
    CursesPresenter(const CursesPresenter&) = delete;
    CursesPresenter& operator=(const CursesPresenter&) = delete;

    void writeCells(int row, int column, std::span<const Cell> cells) override;
    void blank() override;
    void showNotice(const std::vector<std::string>& lines) override;
    void flush() override;

    // Takes the terminal's new size; what it shows is then unknown until blanked.
    void resize(int rows, int columns);
    // The terminal's size as curses knows it.
    int rows() const;
    int columns() const;
    // Hands the terminal over to the shell (Ctrl-Z) or for good (the program ends).
    void suspend();
    // Bytes that go ahead of the next frame, in the same write.
    void writeWithNextFrame(std::string_view bytes) { withNextFrame_ += bytes; }
    // What waits for the next frame goes now.
    void writeHeldOutput();

    // What puts the terminal back as curses found it: attributes, colours, cursor, screen; on
    // a terminal without an alternate screen, that screen cleared in grey on black.
    const std::string& resetBytes() const { return leaving_.reset; }

private:
    CursesPresenter(std::unique_ptr<CursesSession> session, const ColourScheme& scheme,
                    GlyphSet glyphs);

    // How a cell of some colours is drawn: the rendition, and the same for a glyph of the
    // line-drawing set; whether as a blank, and whether its glyph, unless a space, is bold.
    struct CellDrawing {
        CellRendition rendition;
        CellRendition lineRendition;
        bool blank = false;
        bool bold = false;
    };

    void drawCell(int terminalRow, int terminalColumn, const Cell& cell);
    static constexpr std::uint8_t kFullBlock = 0xDB;
    using PairNumbers = std::vector<std::pair<int, int>>;
    static CellDrawing drawingOfLook(const CellLook& look, const PairNumbers& pairColours);
    const CellDrawing& drawingOf(const Cell& cell) const {
        // The scheme's own bounds: foregrounds beyond 15 and backgrounds beyond 7 as their last.
        const std::size_t foreground =
            std::min<std::size_t>(cell.foreground, ColourScheme::kPcForegrounds - 1);
        if (cell.code == kFullBlock && solidDrawings_[foreground]) {
            return *solidDrawings_[foreground];
        }
        const std::size_t background =
            std::min<std::size_t>(cell.background, ColourScheme::kPcBackgrounds - 1);
        return drawings_[foreground * ColourScheme::kPcBackgrounds + background];
    }
    // Whether the cell shows a bold glyph, which may reach a pixel into the next cell.
    bool showsBold(const Cell& cell) const;
    Cell& shown(int terminalRow, int terminalColumn);
    // What waits for the next frame, taken out.
    std::string heldOutput();
    // After curses has cleared the terminal without being asked (back from a stop), what it
    // showed goes again.
    void repaint();

    std::unique_ptr<CursesSession> session_;
    ColourScheme scheme_;
    CursesGlyphs glyphs_;
    ScreenLeaving leaving_;
    CellEncoder encoder_;
    // Every cell of a frame asks how its colours are drawn: worked out once, for each pair of
    // colours and for a full block of each colour (none where the scheme has no solid block).
    std::array<CellDrawing, ColourScheme::kPcForegrounds * ColourScheme::kPcBackgrounds> drawings_;
    std::array<std::optional<CellDrawing>, ColourScheme::kPcForegrounds> solidDrawings_;
    // What each cell of the terminal shows, row by row.
    std::vector<Cell> shown_;
    int shownColumns_ = 0;
    // Curses clears the terminal at the next flush: blanked, or back after a stop.
    bool clearing_ = false;
    bool suspended_ = false;
    // What goes ahead of the next frame's cells.
    std::string withNextFrame_;
    // Cells to send again at the flush, though they did not change.
    std::vector<std::pair<int, int>> neighbours_;
};

}  // namespace vorlask
