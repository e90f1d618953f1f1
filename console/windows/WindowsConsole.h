#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/CellSurface.h"
#include "console/CellWindow.h"
#include "console/Screen.h"
#include "console/windows/ConsoleCells.h"
#include "console/windows/ConsoleInput.h"

namespace vorlask {

// The Windows console with the game drawn in it. The game draws on a screen buffer of its own,
// so the player's buffer, its size, colours and cursor stay as they were; the colour table is
// put back at the end, with the title and the input mode.
class WindowsConsole final : public ConsoleInput, private CellSurface {
public:
    // The console of the process; nullptr, with one clear line in error, when it has none.
    // With `mouse`, a click of the left button on the game is read among the keys.
    static std::unique_ptr<WindowsConsole> open(std::string& error, bool mouse = false);
    ~WindowsConsole() override;  // hands the console back

    // Keeps a reference to the screen, to draw it again after a resize.
    void present(const Screen& screen) override;
    // The screen says it all.
    void say(const Utterance& utterance) override { static_cast<void>(utterance); }

private:
    // The part of the buffer that the window shows: its first row and column, and its size.
    struct Window {
        int top = 0;
        int left = 0;
        int rows = 0;
        int columns = 0;
        friend bool operator==(const Window&, const Window&) = default;
    };

    explicit WindowsConsole(bool mouse);
    // The game's own screen buffer, as large as the player's window.
    bool prepare(int columns, int rows, std::string& error) override;
    // Shows it in the player's stead, with the PC's colours.
    void show() override;
    void handOver() override;
    void resized() override;
    std::optional<PointerPress> pressAt(int row, int column) override;

    Window window() const;
    // Draws what changed; everything after a resize. Called with the lock held.
    void draw();
    void writeCells(int row, int column, std::span<const Cell> cells) override;
    void blank() override;
    void showNotice(const std::vector<std::string>& lines) override;
    void flush() override {}
    // Writes cells onto one row of the window, from a column on.
    void writeConsoleCells(int row, int column, const std::vector<ConsoleCell>& cells);

    Handle buffer_ = nullptr;
    std::optional<std::array<std::uint32_t, 16>> playerColours_;
    const Screen* screen_ = nullptr;
    std::optional<Window> drawnWindow_;
    CellWindow cells_;
};

}  // namespace vorlask
