#pragma once

#include <string>
#include <vector>

#include "console/Speech.h"
#include "game/Game.h"
#include "game/Narrator.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/TestConsole.h"

namespace vorlask::testing {

// Keeps every utterance, in order.
class RecordingSpeech final : public Speech {
public:
    void say(const Utterance& utterance) override { said.push_back(utterance); }
    std::vector<Utterance> said;
};

// The whole program on the test console, every wait told to a recorder.
struct NarratedGame {
    TestConsole t;
    RecordingSpeech speech;
    Narrator narrator{t.state, speech};
    Game game{t.state, t.console};
    // What had been said when the game first asked for a key beyond the script.
    std::vector<Utterance> saidByEnd;

    NarratedGame() {
        t.console.setWaitListener(&narrator);
        t.keyboard.onRead([this] {
            if (t.keyboard.exhausted() && saidByEnd.empty()) {
                saidByEnd = speech.said;
            }
        });
    }

    // Plays the keys with the dice showing these faces, draw after draw, to the end of the
    // program (the keyboard answers Esc once the keys run out).
    void play(const std::vector<int>& faces, const std::vector<std::string>& keys) {
        std::vector<float> draws;
        for (const int face : faces) {
            draws.push_back(ChosenRandom::forFace(face));
        }
        t.random.choose(draws.empty() ? std::vector<float>{0.0f} : draws);
        for (const auto& key : keys) {
            t.keyboard.add(key);
        }
        game.run();
    }
};

}  // namespace vorlask::testing
