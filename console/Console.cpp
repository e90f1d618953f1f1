#include "console/Console.h"

#include "console/Cp437.h"

namespace vorlask {

Console::Console(Screen& screen, Keyboard& keyboard, Clock& clock, RandomSource& random,
                 Display& display)
    : screen_(screen), keyboard_(keyboard), clock_(clock), random_(random), display_(display) {}

void Console::printInline(std::string_view text) { screen_.printInline(cp437::fromUtf8(text)); }

void Console::print(std::string_view text) { screen_.print(cp437::fromUtf8(text)); }

std::string Console::readKey() {
    present();
    return keyboard_.readKey();
}

std::string Console::pollKey() {
    present();
    return keyboard_.pollKey();
}

void Console::waitForKey() {
    present();
    keyboard_.waitForKey();
}

void Console::pause(double seconds) {
    present();
    clock_.pause(seconds);
}

}  // namespace vorlask
