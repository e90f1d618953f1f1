#pragma once

namespace vorlask {

class ClickZones;
class Screen;

// Shows the in-memory screen somewhere real. Called only when the game is about to wait.
class Display {
public:
    virtual ~Display() = default;
    virtual void present(const Screen& screen) = 0;
    // Where a press of the pointer types keys on the screen about to be presented, for a host
    // that shows it (a hand over what a click does). The zones stay alive, and current, for
    // as long as the console that presents; a host that shows nothing of them ignores them.
    virtual void pointerZones(const ClickZones& zones) { static_cast<void>(zones); }
};

class NoDisplay final : public Display {
public:
    void present(const Screen&) override {}
};

}  // namespace vorlask
