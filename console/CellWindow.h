#pragma once

#include <optional>
#include <string>

#include "console/CellSurface.h"
#include "console/ChangeTracker.h"
#include "console/KeyQueue.h"
#include "console/Placement.h"
#include "console/PlayerInput.h"
#include "console/Screen.h"

namespace vorlask {

// The game's screen in a host's window of cells: placed in the window, or the size notice
// instead while the window is too small, and only what changed sent each time.
class CellWindow {
public:
    // window is what the player knows it as, for the notice: a terminal, a console window.
    // The size is the window's until resize tells another.
    CellWindow(CellSurface& surface, std::string window, int rows, int columns);

    // Draws what changed of the screen, which is kept to be drawn again after a resize.
    void present(const Screen& screen);
    // The window's size (as much of it as is used) is taken, and what it shows is unknown:
    // everything is drawn again.
    void resize(int rows, int columns);
    // Whether the window is too small and shows the size it needs instead of the game.
    bool showsNotice() const { return noticeShown_; }
    // A key typed while the notice shows would act on a screen the player cannot see: while
    // it shows, the keys waiting are dropped.
    void dropUnseenKeys(KeyQueue& keys) const;
    // The cell of the game's screen under a press of the pointer on the window's cell (row and
    // column from 0); none off the game's screen, and none while the notice shows, as for keys.
    std::optional<PointerPress> pressAt(int row, int column) const;

private:
    void draw();
    void drawNotice();

    CellSurface& surface_;
    std::string window_;
    const Screen* screen_ = nullptr;
    ChangeTracker tracker_;
    int rows_;
    int columns_;
    bool noticeShown_ = false;
};

}  // namespace vorlask
