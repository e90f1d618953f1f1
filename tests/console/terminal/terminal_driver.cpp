// A tiny program on the real terminal, for the tests that need one of their own: it shows a
// screen, then reads keys and notes each one in a report file.
//
//   terminal_driver REPORT [--nonblocking | --mouse]
//
// --nonblocking leaves the terminal non-blocking first, as an earlier program may have; --mouse
// takes the mouse, and notes each press on the screen, with its row and column there.
// Keys: q ends normally; p pauses five seconds; f floods the terminal with whole screens;
// x ends through std::terminate, a through std::abort. Every other key is only noted.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <variant>

#include "console/Screen.h"
#include "console/terminal/Terminal.h"

namespace {

std::string hex(const std::string& key) {
    std::string text;
    for (const unsigned char c : key) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%s%02x", text.empty() ? "" : " ", c);
        text += digits;
    }
    return text;
}

// Whole screens that differ in every cell, far more than a terminal's buffer holds.
void flood(vorlask::Screen& screen, vorlask::Terminal& terminal) {
    for (int frame = 0; frame < 100; ++frame) {
        screen.setColour(frame % 16, frame % 8);
        for (int row = 1; row <= 23; ++row) {
            screen.moveCursor(row, 1);
            screen.printCodesInline(std::string(80, static_cast<char>('A' + frame % 26)));
        }
        terminal.present(screen);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool nonBlocking = argc == 3 && std::string(argv[2]) == "--nonblocking";
    const bool mouse = argc == 3 && std::string(argv[2]) == "--mouse";
    if (argc != 2 && !nonBlocking && !mouse) {
        std::fprintf(stderr, "usage: terminal_driver REPORT [--nonblocking | --mouse]\n");
        return 2;
    }
    if (nonBlocking) {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    }
    std::string error;
    auto terminal = vorlask::Terminal::open(error, mouse);
    if (!terminal) {
        std::fprintf(stderr, "terminal_driver: %s\n", error.c_str());
        return 1;
    }
    std::ofstream report(argv[1]);
    vorlask::Screen screen;
    screen.setColour(14, 1);
    screen.moveCursor(2, 3);
    screen.printCodes("DRIVER READY \xC9\xCD\xBB");
    terminal->present(screen);
    report << "pid " << getpid() << std::endl;
    report << "ready" << std::endl;
    for (;;) {
        const vorlask::PlayerInput input = terminal->readInput();
        if (const auto* press = std::get_if<vorlask::PointerPress>(&input)) {
            report << "press " << press->row << "," << press->column << std::endl;
            continue;
        }
        const std::string key(1, std::get<vorlask::PcKey>(input).character);
        report << "key " << hex(key) << std::endl;
        if (key == "q") {
            return 0;
        }
        if (key == "p") {
            terminal->pause(5.0);
            report << "paused" << std::endl;
        } else if (key == "f") {
            flood(screen, *terminal);
            report << "flooded" << std::endl;
        } else if (key == "x") {
            std::terminate();
        } else if (key == "a") {
            std::abort();
        }
        screen.moveCursor(4, 3);
        screen.printCodes("last key " + hex(key) + "   ");
        terminal->present(screen);
    }
}
