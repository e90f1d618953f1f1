#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlask::testing {

// What a whole game told in lines added up to.
struct TranscriptTotals {
    int scores = 0;  // areas scored
    int grandTotal = 0;
    std::optional<int> finalScore;
};

// Reads the lines of a game told in words as a player would and fails the test where they
// disagree: every score said against the rules' score of the dice said, each die's colour
// against its face, held dice kept, rolls counted, the totals and the turns adding up.
TranscriptTotals checkTranscript(const std::vector<std::string>& lines);

// The lines of a text, without their line ends (a carriage return before one too).
std::vector<std::string> linesIn(const std::string& text);

}  // namespace vorlask::testing
