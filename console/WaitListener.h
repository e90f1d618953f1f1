#pragma once

#include <string_view>

namespace vorlask {

class Screen;

// Told of every wait for a key and of every key taken, so that what the screen shows can be
// said as well as drawn.
class WaitListener {
public:
    virtual ~WaitListener() = default;
    // The game is about to wait for a key, with the screen as the player finds it. A wait
    // that follows another with no key between them may come more than once.
    virtual void waiting(const Screen& screen) = 0;
    // A key was taken, as readKey or pollKey gave it.
    virtual void keyTaken(std::string_view key) = 0;
};

}  // namespace vorlask
