#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/CellWindow.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/InputSource.h"
#include "console/KeyWaiter.h"
#include "console/Keyboard.h"
#include "console/PlainLines.h"
#include "console/Speech.h"
#include "console/terminal/KeyDecoder.h"

namespace vorlask {

class CursesPresenter;
class TerminalModes;
class TerminalSignals;

// The player's terminal as keyboard, clock and display. Keys are read straight from the
// terminal and decoded here; curses only draws. Hang-up, end of input and the terminating
// signals end the program from inside a wait, with the terminal handed back first.
// Opened for lines, nothing is drawn: what the game says is printed as plain lines, with no
// terminal type, curses or escape sequence needed.
// There is one terminal per program: only one may be open at a time.
class Terminal final : public Keyboard,
                       public Clock,
                       public Display,
                       public Speech,
                       private InputSource {
public:
    // The real terminal on standard input/output. Returns nullptr and sets `error` to one clear
    // line when standard input or output is not a terminal, or TERM is unknown. With `mouse`, a
    // press of the mouse's button on the game is read among the keys where the terminal has a
    // mouse, whose reports are on while the game has the terminal.
    static std::unique_ptr<Terminal> open(std::string& error, bool mouse = false);
    // A terminal on the given descriptors (e.g. a pseudo-terminal) with the given TERM.
    static std::unique_ptr<Terminal> openOn(int inputFd, int outputFd, const std::string& term,
                                            std::string& error, bool mouse = false);
    // The real terminal, for the game told in lines rather than drawn; TERM is not needed.
    static std::unique_ptr<Terminal> openForLines(std::string& error);
    ~Terminal() override;  // hands the terminal back exactly as it was

    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    PcKey readKey() override;
    std::optional<PcKey> pollKey() override;
    PlayerInput readInput() override;
    std::optional<PlayerInput> pollInput() override;
    void waitForKey() override;
    bool keyWaiting() override;

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    // Keeps a reference to the screen, to draw it again after a resize or a suspend.
    void present(const Screen& screen) override;
    // Prints the words, opened for lines; otherwise the screen says it all.
    void say(const Utterance& utterance) override;

private:
    using TimePoint = KeyDecoder::TimePoint;

    Terminal(int inputFd, int outputFd);
    bool start(const std::string& term, bool mouse, std::string& error);
    bool startForLines(std::string& error);
    // The modes saved and the signals taken over, which either start needs first.
    bool takeOver(std::string& error);
    void printLines(const std::string& text);

    // Reads keys into the decoder, and those it has decoded into the queue, until one is or
    // the time is up; acts on signals meanwhile.
    void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) override;
    // Moves the keys decoded by now into the queue, and the presses on the game's screen;
    // returns whether there were any.
    bool takeDecoded(KeyQueue& keys);
    // Switches the mouse's reports on or off, where the game takes the mouse.
    void reportMouse(bool on) const;
    // Feeds what the terminal sent to the decoder.
    void readTerminal();
    void actOnSignals();
    void suspend();
    // After a stop: takes the terminal again if the program is in its foreground.
    void comeBack();
    void noteResize();
    bool inForeground() const;
    struct Size {
        int rows;
        int columns;
        friend bool operator==(const Size&, const Size&) = default;
    };
    // The terminal's size, as much of it as is used.
    std::optional<Size> windowSize() const;
    void takeSize();
    void takeSizeIfChanged();
    // Hands the terminal back; if curses cannot within a short time, without it, and the
    // program ends with the status.
    void handBack(int status);
    [[noreturn]] void endProgram(int status);

    int inputFd_;
    int outputFd_;
    KeyDecoder decoder_;
    std::unique_ptr<TerminalModes> modes_;
    std::unique_ptr<TerminalSignals> signals_;
    std::unique_ptr<CursesPresenter> presenter_;
    std::unique_ptr<CellWindow> window_;
    std::unique_ptr<KeyWaiter> waiter_;
    // Opened for lines.
    std::optional<PlainLines> lines_;
    std::string heldLines_;
    const Screen* lastScreen_ = nullptr;
    std::optional<TimePoint> lastResize_;
    // When the size is looked at again, after resizes that came in a burst.
    std::optional<TimePoint> resizeDue_;
    std::optional<Size> takenSize_;
    // Continued in the background: the terminal is not touched until it is ours again.
    bool background_ = false;
    // Handed to the shell for a stop of our own.
    bool handedOver_ = false;
    bool mouse_ = false;
    bool handedBack_ = false;
};

}  // namespace vorlask
