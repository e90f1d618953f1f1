#include <string>

#include "console/terminal/Terminal.h"
#include "game/HostMain.h"

int main(int argc, char** argv) {
    return vorlask::playOnHost(argc, argv, VORLASK_VERSION,
                               [](const vorlask::CommandLineAnswer& answer, std::string& error) {
                                   return answer.screenReader
                                              ? vorlask::Terminal::openForLines(error)
                                              : vorlask::Terminal::open(error, answer.mouse);
                               });
}
