#pragma once

#include <deque>

#include "console/PlayerInput.h"

namespace vorlask {

// What the player did and the game has not taken yet, oldest first: keys, and presses of the
// pointer among them.
class KeyQueue {
public:
    void push(PlayerInput input) { waiting_.push_back(input); }
    bool hasKey() const { return !waiting_.empty(); }
    // The oldest key or press; only when hasKey().
    PlayerInput take();
    void clear() { waiting_.clear(); }

private:
    std::deque<PlayerInput> waiting_;
};

inline PlayerInput KeyQueue::take() {
    const PlayerInput input = waiting_.front();
    waiting_.pop_front();
    return input;
}

}  // namespace vorlask
