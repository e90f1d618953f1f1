#include "game/Program.h"
#include "web/WebHost.h"

// The browser edition's entry point. A page has no shell to return to: once the player
// quits, the screen is left cleared and any key starts the program again. Every event is
// also told in words, for a screen reader.
int main() {
    vorlask::WebHost host;
    for (;;) {
        vorlask::runProgram(host, host, host, host);
        host.awaitRestart();
    }
}
