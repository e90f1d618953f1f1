#include "console/Console.h"

#include <array>
#include <optional>
#include <utility>
#include <variant>

#include "console/Cp437.h"

namespace vorlask {

namespace {

// What readKey gives for a key: its character, or code 0 alone.
std::string readKeyText(PcKey pressed) { return std::string(1, pressed.character); }

// What pollKey gives for a key: its character, or code 0 followed by its scan code.
std::string polledKeyText(PcKey pressed) {
    if (pressed.character != 0) {
        return std::string(1, pressed.character);
    }
    return std::string{'\0', static_cast<char>(pressed.scanCode)};
}

}  // namespace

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
    presentUnlessKeyWaiting();
    tellWaiting();
    for (;;) {
        if (auto key = takeClickKey()) {
            return tellTaken(std::move(*key));
        }
        const PlayerInput input = keyboard_.readInput();
        if (const auto* key = std::get_if<PcKey>(&input)) {
            return tellTaken(readKeyText(*key));
        }
        clickKeys_ = keysForPress(std::get<PointerPress>(input));
        // A press where a click means nothing types nothing: wait on, with the screen shown.
        if (clickKeys_.empty()) {
            presentUnlessKeyWaiting();
        }
    }
}

std::string Console::pollKey() {
    presentUnlessKeyWaiting();
    tellWaiting();
    if (clickKeys_.empty()) {
        const std::optional<PlayerInput> input = keyboard_.pollInput();
        if (!input) {
            return {};
        }
        if (const auto* key = std::get_if<PcKey>(&*input)) {
            return tellTaken(polledKeyText(*key));
        }
        clickKeys_ = keysForPress(std::get<PointerPress>(*input));
    }
    return tellTaken(takeClickKey().value_or(""));
}

void Console::waitForKey() {
    presentUnlessKeyWaiting();
    tellWaiting();
    // The rest of a click's keys are waiting already.
    if (clickKeys_.empty()) {
        keyboard_.waitForKey();
    }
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

// Unlike the display, the listener hears every wait, keys typed ahead or not: words are
// not a frame that the next one replaces, and a key acted on unheard would leave its event
// untold.
void Console::tellWaiting() {
    if (listener_ != nullptr) {
        listener_->waiting(screen_);
    }
}

std::string Console::tellTaken(std::string key) {
    if (listener_ != nullptr && !key.empty()) {
        listener_->keyTaken(key);
    }
    return key;
}

void Console::presentUnlessKeyWaiting() {
    // The key changes the screen at once: what it would show now is out of date before it
    // could be seen. Once the keys run out the screen the player ends on is sent.
    if (clickKeys_.empty() && !keyboard_.keyWaiting()) {
        present();
    }
}

void Console::showNow() { present(); }

void Console::pause(double seconds) {
    present();
    clock_.pause(seconds);
}

}  // namespace vorlask
