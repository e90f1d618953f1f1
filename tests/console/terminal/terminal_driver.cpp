// A tiny program on the real terminal, for the tests that need one of their own: it shows a
// screen, then reads keys and notes each one in a report file.
//
//   terminal_driver REPORT
//
// Keys: q ends normally; p pauses five seconds; x ends through std::terminate, a through
// std::abort. Every other key is only noted.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: terminal_driver REPORT\n");
        return 2;
    }
    std::string error;
    auto terminal = vorlask::Terminal::open(error);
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
    report << "ready" << std::endl;
    for (;;) {
        const std::string key = terminal->readKey();
        report << "key " << hex(key) << std::endl;
        if (key == "q") {
            return 0;
        }
        if (key == "p") {
            terminal->pause(5.0);
            report << "paused" << std::endl;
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
