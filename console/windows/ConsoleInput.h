#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/InputSource.h"
#include "console/KeyWaiter.h"
#include "console/KeyWaiterHost.h"
#include "console/PlayerInput.h"
#include "console/windows/ConsoleMouse.h"

namespace vorlask {

// The Windows console as keyboard and clock, whatever the game shows in it: keys and clicks
// read from its input records, a fine timer while the dice roll, and the title and the input
// mode put back at the end, on Ctrl-C, Ctrl-Break and when the window is closed. What the game
// shows (drawn, or told in lines) is a subclass's, which hands the console back in its
// destructor, while it still can.
// There is one console per program: only one may be open at a time.
class ConsoleInput : public KeyWaiterHost, private InputSource {
public:
    ~ConsoleInput() override;

    float secondsSinceMidnight() override;

    // Puts back what the game changed; safe to call more than once, from any thread.
    void handBack();

protected:
    using Handle = void*;
    using TimePoint = std::chrono::steady_clock::time_point;

    // With `mouse`, a click of the left button on the game is read among the keys.
    explicit ConsoleInput(bool mouse);
    InputSource& source() { return *this; }
    // Takes the console; false, with one clear line in error, when there is none.
    bool start(std::string& error);
    // Before the destructor of a subclass's own: the console handed back and let go.
    void close();
    Handle playerBuffer() const { return playerBuffer_; }
    // Held while the console is shown on or handed back: a Ctrl-C comes on a thread of its
    // own.
    std::mutex& mutex() { return mutex_; }
    // Called with the lock held.
    bool handedBack() const { return handedBack_; }

private:
    // What the shown game needs of the console before it is taken, with the size of the
    // player's window.
    virtual bool prepare(int columns, int rows, std::string& error) = 0;
    // Shows the game once the console is taken. Called with the lock held.
    virtual void show() = 0;
    // Leaves the player's output as the shown game found it. Called with the lock held.
    virtual void handOver() = 0;
    virtual void resized() {}
    // Where on the game a click on the buffer's cell is, if it is on it.
    virtual std::optional<PointerPress> pressAt(int row, int column);

    // Takes every input record waiting, without blocking; returns whether a key or a click came.
    bool takeInput(KeyQueue& keys);
    void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) override;
    // Puts a click of the left button on the game's screen into the queue; returns whether
    // there was one.
    bool takePress(const ConsoleMouseEvent& event, KeyQueue& keys);
    // A wait for the player: the roll is over.
    void waitingForPlayer() override { useFineTimer(false); }
    // The roll pauses for a few milliseconds at a time; the usual timer tick of 15.6 ms would
    // stretch every pause to it.
    void pausing() override { useFineTimer(true); }
    // Takes the lock; setFineTimer is called with it held.
    void useFineTimer(bool fine);
    void setFineTimer(bool fine);
    // Hands the console back and ends the program as a closed window would.
    [[noreturn]] void endProgram();

    Handle input_ = nullptr;
    Handle playerBuffer_ = nullptr;
    std::uint32_t playerInputMode_ = 0;
    std::vector<wchar_t> playerTitle_;
    // The player's input mode and title have been replaced by the game's.
    bool taken_ = false;
    bool mouse_ = false;
    // The mouse's buttons down at its last event, which tells a press from a button held.
    std::uint32_t mouseButtons_ = 0;
    bool fineTimer_ = false;
    bool handedBack_ = false;
    std::mutex mutex_;
};

}  // namespace vorlask
