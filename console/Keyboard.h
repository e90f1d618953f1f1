#pragma once

#include <optional>

#include "console/Key.h"
#include "console/PlayerInput.h"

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

    // As readKey and pollKey, with presses of the pointer in order among the keys. A keyboard
    // without a pointer has keys alone; one with a pointer counts a press as a key for
    // waitForKey and keyWaiting.
    virtual PlayerInput readInput() { return readKey(); }
    virtual std::optional<PlayerInput> pollInput();
};

inline std::optional<PlayerInput> Keyboard::pollInput() {
    if (const std::optional<PcKey> key = pollKey()) {
        return *key;
    }
    return std::nullopt;
}

}  // namespace vorlask
