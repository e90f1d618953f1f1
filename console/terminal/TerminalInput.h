#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/InputSource.h"
#include "console/KeyWaiter.h"
#include "console/KeyWaiterHost.h"
#include "console/terminal/KeyDecoder.h"

namespace vorlask {

class TerminalModes;
class TerminalSignals;

// The player's terminal as keyboard and clock, whatever the game shows on it. Keys are read
// straight from the terminal and decoded here. Hang-up, end of input and the terminating
// signals end the program from inside a wait, with the terminal handed back first; a stop
// hands it to the shell and a continue takes it again once the program is in the foreground.
// What the game shows (drawn, or told in lines) is a subclass's, which hands the terminal back
// in its destructor, while it still can.
// There is one terminal per program: only one may be open at a time.
class TerminalInput : public KeyWaiterHost, private InputSource {
public:
    ~TerminalInput() override;

    float secondsSinceMidnight() override;

protected:
    using TimePoint = KeyDecoder::TimePoint;

    TerminalInput(int inputFd, int outputFd);
    // Both standard descriptors are the terminal, which the keys come from and the program
    // hands back; otherwise one clear line in `error`.
    static bool standardDescriptorsAreTerminal(std::string& error);
    // The modes saved and the signals taken over, before anything else of a start.
    bool takeOver(std::string& error);
    // With `mouse`, the mouse's presses are read where the terminal reports them; on an end
    // in a signal handler, the mouse's reports are switched off and `resetBytes` written.
    void takeMouse(bool mouse, const std::string& resetBytes);
    // Bytes the terminal sent before the keys were read.
    void feed(std::string_view typedAhead);
    InputSource& source() { return *this; }
    // Last of a start: keys read through the waiter from now on.
    void startReading(std::unique_ptr<KeyWaiter> waiter);
    // Hands the terminal back; if that cannot be done within a short time, without it, and
    // the program ends with the status.
    void handBack(int status);
    // The terminal as it was: the mouse's reports off, the shown game's hand-over, the modes.
    void giveBack();
    int inputFd() const { return inputFd_; }
    int outputFd() const { return outputFd_; }
    TerminalSignals& signals() { return *signals_; }
    // Continued in the background: the terminal is not touched until it is ours again.
    bool inBackground() const { return background_; }

    // Bytes that may wait for the shown game's next frame, to go in one write with it; they
    // go before the next wait for a key at the latest.
    virtual void writeWithNextFrame(std::string_view bytes);
    // What waits for the next frame goes now.
    virtual void writeHeldOutput() {}

private:
    // The shown game leaves the terminal as it found it (a stop, the end).
    virtual void handOver() = 0;
    // The terminal is the game's again after others had it: shows the game once more.
    virtual void takeBack() = 0;
    // The last hand-back, at the end of the program.
    virtual void handBackAtEnd(int status);
    // Where on the game a press on the terminal's cell, counted from 0, is, if it is on it.
    virtual std::optional<PointerPress> pressAt(int row, int column) const;
    virtual void noteResize() {}
    // When the shown game wants to look again at the terminal (after a resize), and the look.
    virtual std::optional<TimePoint> lookAgainAt() const { return std::nullopt; }
    virtual void lookAgain() {}

    // Reads keys into the decoder, and those it has decoded into the queue, until one is or
    // the time is up; acts on signals meanwhile.
    void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) override;
    // Moves the keys decoded by now into the queue, and the presses on the game's screen;
    // returns whether there were any.
    bool takeDecoded(KeyQueue& keys);
    // Switches the mouse's reports on or off, where the game takes the mouse.
    void reportMouse(bool on);
    // Feeds what the terminal sent to the decoder.
    void readTerminal();
    void actOnSignals();
    void suspend();
    // After a stop: takes the terminal again if the program is in its foreground.
    void comeBack();
    bool inForeground() const;
    [[noreturn]] void endProgram(int status);

    int inputFd_;
    int outputFd_;
    KeyDecoder decoder_;
    std::unique_ptr<TerminalModes> modes_;
    std::unique_ptr<TerminalSignals> signals_;
    bool background_ = false;
    // Handed to the shell for a stop of our own.
    bool handedOver_ = false;
    bool mouse_ = false;
    bool handedBack_ = false;
};

}  // namespace vorlask
