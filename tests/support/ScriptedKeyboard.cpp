#include "tests/support/ScriptedKeyboard.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "console/Key.h"

namespace vorlask::testing {

std::string specialKey(unsigned char scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

ScriptedKeyboard::ScriptedKeyboard(const Screen& screen, std::vector<std::string> keys)
    : screen_(screen), keys_(keys.begin(), keys.end()) {}

void ScriptedKeyboard::addText(const std::string& characters) {
    for (const char c : characters) {
        keys_.push_back(std::string(1, c));
    }
}

KeyOrPress ScriptedKeyboard::next() {
    if (observer_) {
        observer_();
    }
    ++keysRead_;
    if (keys_.empty()) {
        if (!screenAtEnd_) {
            screenAtEnd_ = screen_;
        }
        // A program that ignores Esc this often is stuck; stop rather than hang the suite.
        if (++unscriptedReads_ > 1000) {
            std::fputs("ScriptedKeyboard: the program does not leave on Esc\n", stderr);
            std::abort();
        }
        return key::kEsc;
    }
    KeyOrPress key = keys_.front();
    keys_.pop_front();
    return key;
}

std::string ScriptedKeyboard::nextKey() {
    for (;;) {
        KeyOrPress input = next();
        if (auto* key = std::get_if<std::string>(&input)) {
            return *key;
        }
    }
}

std::string ScriptedKeyboard::readKey() { return nextKey().substr(0, 1); }

std::string ScriptedKeyboard::pollKey() { return nextKey(); }

KeyOrPress ScriptedKeyboard::readKeyOrPress() {
    KeyOrPress input = next();
    if (auto* key = std::get_if<std::string>(&input)) {
        return key->substr(0, 1);
    }
    return input;
}

KeyOrPress ScriptedKeyboard::pollKeyOrPress() { return next(); }

}  // namespace vorlask::testing
