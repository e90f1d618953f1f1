/*
 * Plays a queue of keys and pointer presses to the program under test. Each read ends in next,
 * which runs the observer, counts the read, then takes the front of the queue or answers Esc.
 */
#include "tests/support/ScriptedKeyboard.h"

#include <cstdio>
#include <cstdlib>

#include "console/Key.h"

namespace vorlask::testing {

std::string specialKey(unsigned char scanCode) {
    // The braces build a string of two characters; a plain literal would end at the zero.
    return std::string{'\0', static_cast<char>(scanCode)};
}

PcKey pcKeyOfText(const std::string& key) {
    if (key.size() > 1 && key[0] == '\0') {
        return PcKey{0, static_cast<std::uint8_t>(key[1])};
    }
    return PcKey{key.empty() ? '\0' : key[0]};
}

ScriptedKeyboard::ScriptedKeyboard(const Screen& screen, std::vector<std::string> keys)
    : screen_(screen) {
    for (const std::string& key : keys) {
        add(key);
    }
}

void ScriptedKeyboard::addText(const std::string& characters) {
    for (const char c : characters) {
        keys_.push_back(PcKey{c});
    }
}

PlayerInput ScriptedKeyboard::next() {
    // This runs before the queue is looked at, so keys the observer adds can still answer this
    // very read.
    if (observer_) {
        observer_();
    }
    ++keysRead_;
    if (keys_.empty()) {
        // Set once, so later Esc answers do not replace it.
        if (!screenAtEnd_) {
            screenAtEnd_ = screen_;
        }
        // A program that ignores Esc this often is stuck; stop rather than hang the suite.
        if (++unscriptedReads_ > 1000) {
            std::fputs("ScriptedKeyboard: the program does not leave on Esc\n", stderr);
            std::abort();
        }
        return PcKey{key::kEsc[0]};
    }
    const PlayerInput input = keys_.front();
    keys_.pop_front();
    return input;
}

PcKey ScriptedKeyboard::readKey() {
    return nextKeyOf([this] { return next(); });
}

std::optional<PcKey> ScriptedKeyboard::pollKey() { return readKey(); }

}  // namespace vorlask::testing
