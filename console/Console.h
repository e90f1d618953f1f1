#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/ClickZones.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/PlayerInput.h"
#include "console/RandomSource.h"
#include "console/Screen.h"
#include "console/WaitListener.h"

namespace vorlask {

// The console every screen of the game draws on and reads keys from. Drawing goes to the
// in-memory screen only; the display is brought up to date just before every wait, except
// a wait for a key where one is already waiting: keys typed ahead are acted on before the
// screens they would skip are sent. A pause always shows its frame.
// Texts are given as UTF-8 written with the PC's glyphs and stored as code page 437 codes.
class Console {
public:
    Console(Screen& screen, Keyboard& keyboard, Clock& clock, RandomSource& random,
            Display& display);

    void setMode(int columns, int rows) { screen_.setMode(columns, rows); }
    void setColour(int foreground) { screen_.setColour(foreground); }
    void setColour(int foreground, int background) { screen_.setColour(foreground, background); }
    void clear() { screen_.clear(); }
    void moveCursor(int row, int column) { screen_.moveCursor(row, column); }
    void printInline(std::string_view text);
    void print(std::string_view text = {});
    void printNumber(std::int16_t n) { screen_.printNumber(n); }

    std::string readKey();
    std::string pollKey();
    // Idles until a key is waiting, so that a polling loop costs no CPU.
    void waitForKey();

    // A press of the pointer on `area` of the screen as now drawn types the keys that `keys`
    // gives when the press is read (characters only), in order with the keys around it. A press
    // elsewhere types nothing; blanking the screen forgets every area.
    void onClick(CellArea area, ClickZones::Keys keys) { zones_.add(area, std::move(keys)); }
    void onClickAnywhere(ClickZones::Keys keys);
    // The keys a press there would type now.
    std::string keysForPress(PointerPress press) const { return zones_.keysAt(press); }

    float clock() { return clock_.secondsSinceMidnight(); }
    void reseed(double x) { random_.reseed(x); }
    float random() { return random_.next(); }

    // Shows the screen at once, even with a key waiting: for a screen that must be seen
    // whatever the player typed ahead.
    void showNow();

    // Shows the screen, then lets the time pass.
    void pause(double seconds);

    const Screen& screen() const { return screen_; }

    // Told of each wait for a key and of each key taken; none (nullptr) by default.
    void setWaitListener(WaitListener* listener) { listener_ = listener; }

private:
    void present() {
        display_.pointerZones(zones_);
        display_.present(screen_);
    }
    void presentUnlessKeyWaiting();
    void tellWaiting();
    std::string tellTaken(std::string key);
    // The next key a click typed, if one is left to read.
    std::optional<std::string> takeClickKey();

    Screen& screen_;
    Keyboard& keyboard_;
    Clock& clock_;
    RandomSource& random_;
    Display& display_;
    WaitListener* listener_ = nullptr;
    ClickZones zones_{screen_};
    std::string clickKeys_;
};

}  // namespace vorlask
