#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/ChangeTracker.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/Screen.h"

namespace vorlask {

// The browser page as keyboard, clock and display. Keys come from the page's key events and
// on-screen keys, queued in order; a wait for a key or the end of a pause hands control back
// to the browser until it is due, so a page that waits costs no processor time.
class WebHost final : public Keyboard, public Clock, public Display {
public:
    // Readies the canvas and its glyphs; the first present comes after this.
    WebHost();

    PcKey readKey() override;
    std::optional<PcKey> pollKey() override;
    void waitForKey() override;

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    void present(const Screen& screen) override;

    // The program has ended: the cleared screen is shown, the page says that the next key
    // starts it again, and that key is taken here.
    void awaitRestart();

    // Hands the page every cell of the screen as last presented, for its test interface.
    void sendSnapshot();

private:
    // Cells for the page, a field a plane: the page takes each field by its own pointer, so
    // no record layout is shared between the two sides.
    struct Cells {
        static constexpr int kCapacity = Screen::kRows * Screen::kMaxColumns;
        std::array<std::uint8_t, kCapacity> rows, columns, codes, foregrounds, backgrounds;
        int count = 0;

        void add(int row, int column, const Cell& cell);
    };

    ChangeTracker tracker_;
    Cells cells_{};
    const Screen blank_{};
    // Alive whenever the page can ask for a snapshot: the program presents before it waits.
    const Screen* presented_ = &blank_;
};

}  // namespace vorlask
