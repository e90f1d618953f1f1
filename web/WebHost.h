#pragma once

#include <array>
#include <cstdint>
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

    std::string readKey() override;
    std::string pollKey() override;
    void waitForKey() override;

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    void present(const Screen& screen) override;

    // The program has ended: the cleared screen is shown, the page says that the next key
    // starts it again, and that key is taken here.
    void awaitRestart();

private:
    // Each changed cell as row, column (from 0), code, foreground and background.
    static constexpr int kCellBytes = 5;
    // Each cell of the screen as last presented: code, foreground and background.
    static constexpr int kShownBytes = 3;

    ChangeTracker tracker_;
    std::array<std::uint8_t, Screen::kRows * Screen::kMaxColumns * kCellBytes> changed_{};
    std::array<std::uint8_t, Screen::kRows * Screen::kMaxColumns * kShownBytes> shown_{};
};

}  // namespace vorlask
