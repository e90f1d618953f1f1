#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/Speech.h"
#include "console/WaitListener.h"
#include "game/GameState.h"

namespace vorlask {

// Says in plain words what a player who sees the screen would see change. At each wait for a
// key it compares the game and the screen with what it said at the last one, and tells the
// difference, or why the key that was taken changed nothing, and the keys that apply now.
class Narrator final : public WaitListener {
public:
    Narrator(const GameState& state, Speech& speech) : state_(state), speech_(speech) {}

    void waiting(const Screen& screen) override;
    void keyTaken(std::string_view key) override;

private:
    // Where a wait finds the player.
    enum class Place { kNone, kTitle, kHelp, kGame, kFinal };

    Place placeOf(const Screen& screen) const;
    Utterance tell(Place place, const Screen& screen);
    void tellTitle(Utterance& out, const Screen& screen) const;
    void tellHelp(Utterance& out, const Screen& screen);
    void tellFinal(Utterance& out, const Screen& screen) const;
    void tellGame(Utterance& out);
    // What a key did in the game that changed nothing there.
    void tellUnchanged(Utterance& out) const;

    void readBoardWords(const Screen& screen);
    void addScore(Utterance& out) const;
    std::string diceWords() const;
    std::string dieWords(int n) const;
    std::string totalsWords() const;
    std::string turnsWords() const;
    std::string cardWords() const;

    const GameState& state_;
    Speech& speech_;

    // What was said at the last wait.
    Place place_ = Place::kNone;
    int helpPage_ = 0;
    GameState said_;
    // The key taken since then, upper-cased; empty if none.
    std::string key_;
    // The board's names of the areas and totals, kept for when the board has gone.
    std::array<std::string, kCategoryCount> areaNames_;
    std::array<std::string, 4> totalLabels_;
};

}  // namespace vorlask
