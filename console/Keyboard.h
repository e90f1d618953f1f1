#pragma once

#include <optional>

#include "console/Key.h"

namespace vorlask {

// Hands over the player's keys as the PC reports them; the console makes the game's strings.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for a key and takes it.
    virtual PcKey readKey() = 0;
    // Takes a key if one is waiting, without waiting.
    virtual std::optional<PcKey> pollKey() = 0;
    // Blocks until a key is waiting, without taking it.
    virtual void waitForKey() = 0;
    // Whether a key typed ahead is waiting, without waiting or taking it. A keyboard that
    // cannot tell says no, and the screen is then shown before every wait.
    virtual bool keyWaiting() { return false; }
};

}  // namespace vorlask
