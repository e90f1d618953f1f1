#pragma once

#include <string>

#include "console/Speech.h"

namespace vorlask {

// What a host of plain lines prints: the utterances one after another, each as linesOf gives
// it, except that the keys line's line end is held back until more is printed, so that while
// the game waits the cursor stands at the end of the keys, where a screen reader looks.
class PlainLines {
public:
    // The text to print for the utterance.
    std::string next(const Utterance& utterance);
    // The line end still held back, if any: before the terminal is handed to someone else.
    std::string close();
    // The last keys line once more, after others had the terminal meanwhile.
    std::string again();

private:
    std::string keys_;
    bool open_ = false;
};

}  // namespace vorlask
