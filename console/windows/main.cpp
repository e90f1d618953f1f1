#include <memory>
#include <string>

#include "console/windows/LineConsole.h"
#include "console/windows/WindowsConsole.h"
#include "game/HostMain.h"

// The Windows edition's entry point: a console program, so that started from a shell it plays
// in the shell's window, and double-clicked it opens a console window of its own.
int main(int argc, char** argv) {
    return vorlask::playOnHost(argc, argv, VORLASK_VERSION,
                               [](const vorlask::CommandLineAnswer& answer,
                                  std::string& error) -> std::unique_ptr<vorlask::ConsoleInput> {
                                   if (answer.screenReader) {
                                       return vorlask::LineConsole::open(error);
                                   }
                                   return vorlask::WindowsConsole::open(error, answer.mouse);
                               });
}
