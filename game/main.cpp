/*
 * Starts the game by passing the command line to playOnHost, with a callback that opens the
 * terminal input the answered options call for.
 */
#include <memory>
#include <string>

#include "console/terminal/LineTerminal.h"
#include "console/terminal/Terminal.h"
#include "game/HostMain.h"

int main(int argc, char** argv) {
    return vorlask::playOnHost(argc, argv, VORLASK_VERSION,
                               [](const vorlask::CommandLineAnswer& answer,
                                  std::string& error) -> std::unique_ptr<vorlask::TerminalInput> {
                                   // Tested first, so the mouse setting plays no part once a
                                   // screen reader is chosen.
                                   if (answer.screenReader) {
                                       return vorlask::LineTerminal::open(error);
                                   }
                                   return vorlask::Terminal::open(error, answer.mouse);
                               });
}
