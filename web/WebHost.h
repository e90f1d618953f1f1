#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/ChangeTracker.h"
#include "console/ClickZones.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/PlayerInput.h"
#include "console/Screen.h"
#include "console/Speech.h"

namespace vorlask {

// The browser page as keyboard, clock, display and speech. Keys come from the page's key
// events and on-screen keys, presses from the pointer on the screen, queued in order; a wait
// for a key or the end of a pause hands control back to the browser until it is due, so a page
// that waits costs no processor time. Words go to the page's live region.
class WebHost final : public Keyboard, public Clock, public Display, public Speech {
public:
    // Readies the canvas and its glyphs; the first present comes after this.
    WebHost();

    PcKey readKey() override;
    std::optional<PcKey> pollKey() override;
    void waitForKey() override;
    PlayerInput readInput() override;
    std::optional<PlayerInput> pollInput() override;

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    void present(const Screen& screen) override;
    void pointerZones(const ClickZones& zones) override { zones_ = &zones; }

    void say(const Utterance& utterance) override;

    // Whether a press on the cell (1-based) of the screen as last presented types keys.
    bool pressTypes(PointerPress press) const;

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
    // Alive while the program runs; none before and after.
    const ClickZones* zones_ = nullptr;
};

}  // namespace vorlask
