#pragma once

#include <string>

#include "console/Pointer.h"

namespace vorlask {

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for a key: its character, or code 0 alone for a key without one.
    virtual std::string readKey() = 0;
    // "" when no key waits; else the character, or code 0 and the PC scan code.
    virtual std::string pollKey() = 0;
    // Blocks until a key is waiting, without taking it.
    virtual void waitForKey() = 0;
    // Whether a key typed ahead is waiting, without waiting or taking it. A keyboard that
    // cannot tell says no, and the screen is then shown before every wait.
    virtual bool keyWaiting() { return false; }

    // As readKey and pollKey, with presses of the pointer in order among the keys; pollKey's
    // "" stays the answer when nothing waits. A keyboard without a pointer has keys alone; one
    // with a pointer counts a press as a key for waitForKey and keyWaiting.
    virtual KeyOrPress readKeyOrPress() { return readKey(); }
    virtual KeyOrPress pollKeyOrPress() { return pollKey(); }
};

}  // namespace vorlask
