#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/Keyboard.h"
#include "console/Screen.h"

namespace vorlask::testing {

// Keys as pollKey gives them: one character, or code 0 and a scan code.
std::string specialKey(unsigned char scanCode);
inline const std::string kUpArrow = specialKey(0x48);
inline const std::string kLeftArrow = specialKey(0x4B);
inline const std::string kF1 = specialKey(0x3B);
// The key such a string stands for.
PcKey pcKeyOfText(const std::string& key);

// Hands out a script of keys. Once the script is used up it answers Esc, which leads every
// screen back to the title screen and out of the program, so a test never hangs; the screen
// as it stood at that first unscripted read is kept for the test to inspect.
class ScriptedKeyboard final : public Keyboard {
public:
    explicit ScriptedKeyboard(const Screen& screen, std::vector<std::string> keys = {});

    void add(const std::string& key) { keys_.push_back(pcKeyOfText(key)); }
    void addText(const std::string& characters);
    // A press of the pointer at that cell, in order among the keys.
    void addPress(int row, int column) { keys_.push_back(PointerPress{row, column}); }

    // Keys alone, as a keyboard without a pointer: presses in the script are passed over.
    PcKey readKey() override;
    std::optional<PcKey> pollKey() override;
    PlayerInput readInput() override { return next(); }
    std::optional<PlayerInput> pollInput() override { return next(); }
    void waitForKey() override {}
    // Tells of the keys left, as a keyboard with keys typed ahead does, once told to.
    bool keyWaiting() override { return tellsTypedAhead_ && !keys_.empty(); }
    void tellTypedAhead() { tellsTypedAhead_ = true; }

    // Called before every key is handed out, scripted or not.
    void onRead(std::function<void()> observer) { observer_ = std::move(observer); }

    bool exhausted() const { return keys_.empty(); }
    std::size_t keysRead() const { return keysRead_; }
    const std::optional<Screen>& screenAtEnd() const { return screenAtEnd_; }

private:
    PlayerInput next();

    const Screen& screen_;
    std::deque<PlayerInput> keys_;
    std::function<void()> observer_;
    bool tellsTypedAhead_ = false;
    std::size_t keysRead_ = 0;
    std::size_t unscriptedReads_ = 0;
    std::optional<Screen> screenAtEnd_;
};

}  // namespace vorlask::testing
