#include "console/Console.h"

#include <array>
#include <utility>
#include <variant>

#include "console/Cp437.h"

namespace vorlask {

Console::Console(Screen& screen, Keyboard& keyboard, Clock& clock, RandomSource& random,
                 Display& display)
    : screen_(screen), keyboard_(keyboard), clock_(clock), random_(random), display_(display) {}

void Console::printInline(std::string_view text) {
    // Every text of the game fits one row; converting on the stack keeps drawing free of
    // allocations, which the roll animation does a lot of.
    std::array<char, Screen::kMaxColumns> codes;
    std::size_t length = 0;
    cp437::forEachCode(text, [&](std::uint8_t code) {
        if (length == codes.size()) {
            screen_.printCodesInline({codes.data(), length});
            length = 0;
        }
        codes[length++] = static_cast<char>(code);
    });
    screen_.printCodesInline({codes.data(), length});
}

void Console::print(std::string_view text) {
    printInline(text);
    screen_.printCodes({});
}

std::string Console::readKey() {
    for (;;) {
        if (auto key = takeClickKey()) {
            return *key;
        }
        presentUnlessKeyWaiting();
        KeyOrPress input = keyboard_.readKeyOrPress();
        if (auto* key = std::get_if<std::string>(&input)) {
            return std::move(*key);
        }
        // A press where a click means nothing types nothing: wait on.
        clickKeys_ = keysForPress(std::get<PointerPress>(input));
    }
}

std::string Console::pollKey() {
    if (auto key = takeClickKey()) {
        return *key;
    }
    presentUnlessKeyWaiting();
    KeyOrPress input = keyboard_.pollKeyOrPress();
    if (auto* key = std::get_if<std::string>(&input)) {
        return std::move(*key);
    }
    clickKeys_ = keysForPress(std::get<PointerPress>(input));
    return takeClickKey().value_or("");
}

void Console::waitForKey() {
    if (!clickKeys_.empty()) {
        return;
    }
    presentUnlessKeyWaiting();
    keyboard_.waitForKey();
}

void Console::onClickAnywhere(ClickZones::Keys keys) {
    onClick({1, 1, Screen::kRows, screen_.columns()}, std::move(keys));
}

std::optional<std::string> Console::takeClickKey() {
    if (clickKeys_.empty()) {
        return std::nullopt;
    }
    std::string key(1, clickKeys_.front());
    clickKeys_.erase(0, 1);
    return key;
}

void Console::presentUnlessKeyWaiting() {
    // The key changes the screen at once: what it would show now is out of date before it
    // could be seen. Once the keys run out the screen the player ends on is sent.
    if (clickKeys_.empty() && !keyboard_.keyWaiting()) {
        present();
    }
}

void Console::pause(double seconds) {
    present();
    clock_.pause(seconds);
}

}  // namespace vorlask
