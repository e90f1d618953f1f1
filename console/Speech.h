#pragma once

#include <string>
#include <vector>

namespace vorlask {

// What one wait for a key has to tell a player who cannot see the screen: what changed, in
// plain words, and the keys that apply now.
struct Utterance {
    std::vector<std::string> lines;  // the words, a sentence or a paragraph a line
    std::string keys;                // the keys that apply now, in one short line

    friend bool operator==(const Utterance&, const Utterance&) = default;
};

// The words, then the keys line, each ended by a line end: what a host of plain lines prints.
inline std::string linesOf(const Utterance& utterance) {
    std::string text;
    for (const std::string& line : utterance.lines) {
        text += line;
        text += '\n';
    }
    if (!utterance.keys.empty()) {
        text += utterance.keys;
        text += '\n';
    }
    return text;
}

// Passes the words on to the player: a screen reader, lines of text, a live region. The words
// are made by the game; a host only passes them on.
class Speech {
public:
    virtual ~Speech() = default;
    virtual void say(const Utterance& utterance) = 0;
};

class NoSpeech final : public Speech {
public:
    void say(const Utterance&) override {}
};

}  // namespace vorlask
