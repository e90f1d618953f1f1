#pragma once

#include <deque>
#include <variant>

#include "console/Key.h"

namespace vorlask {

// One thing the player did, in the order done. Only keys so far; a press of a screen cell
// would be one more alternative, kept in order with the keys.
using PlayerInput = std::variant<PcKey>;

// What the player did and the game has not taken yet, oldest first.
class KeyQueue {
public:
    void push(PlayerInput input) { waiting_.push_back(input); }
    bool hasKey() const { return !waiting_.empty(); }
    // The oldest key; only when hasKey().
    PcKey takeKey();
    void clear() { waiting_.clear(); }

private:
    std::deque<PlayerInput> waiting_;
};

inline PcKey KeyQueue::takeKey() {
    const PcKey key = std::get<PcKey>(waiting_.front());
    waiting_.pop_front();
    return key;
}

}  // namespace vorlask
