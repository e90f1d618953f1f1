#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Key.h"
#include "console/KeyWaiter.h"
#include "console/Keyboard.h"
#include "console/PlayerInput.h"
#include "console/Speech.h"

namespace vorlask {

// A host that is the game's keyboard, clock, display and speech at once, with its keys waiting
// in a KeyWaiter: the keyboard and the pause are the waiter's, written here once. A host may
// act as a wait for the player or a pause begins (a timer of its own, say).
class KeyWaiterHost : public Keyboard, public Clock, public Display, public Speech {
public:
    // One host stands for one real device: never copied.
    KeyWaiterHost() = default;
    KeyWaiterHost(const KeyWaiterHost&) = delete;
    KeyWaiterHost& operator=(const KeyWaiterHost&) = delete;

    PcKey readKey() override {
        waitingForPlayer();
        return waiter_->readKey();
    }
    std::optional<PcKey> pollKey() override { return waiter_->pollKey(); }
    PlayerInput readInput() override {
        waitingForPlayer();
        return waiter_->readInput();
    }
    std::optional<PlayerInput> pollInput() override { return waiter_->pollInput(); }
    void waitForKey() override {
        waitingForPlayer();
        waiter_->waitForKey();
    }
    bool keyWaiting() override { return waiter_->keyWaiting(); }
    void pause(double seconds) override {
        pausing();
        waiter_->pause(seconds);
    }

protected:
    // Keys read through the waiter from now on; before the first key or pause.
    void readThrough(std::unique_ptr<KeyWaiter> waiter) { waiter_ = std::move(waiter); }

private:
    virtual void waitingForPlayer() {}
    virtual void pausing() {}

    std::unique_ptr<KeyWaiter> waiter_;
};

}  // namespace vorlask
