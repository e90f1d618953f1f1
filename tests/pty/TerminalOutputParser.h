#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorlask::testing {

// The colours and attributes a terminal gives to what is written, as far as the game uses
// them. Colours are the terminal's numbers, 0 to 255; -1 is the terminal's default.
struct Rendition {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;

    friend bool operator==(const Rendition&, const Rendition&) = default;
};

std::string describe(const Rendition& rendition);

// What a terminal makes of a program's output, for the checks of the tests: the text written
// (every escape sequence and control character taken out) and the rendition in force for each
// of its bytes. Where the text goes on the screen is not followed.
class TerminalOutputParser {
public:
    explicit TerminalOutputParser(std::string_view bytes);

    const std::string& text() const { return text_; }
    const Rendition& renditionAt(std::size_t position) const { return renditions_[position]; }

    // The rendition of the first occurrence of `needle` at or after `from`; nothing if the
    // needle is missing or its bytes were not written in one rendition. Spaces do not count:
    // a blank shows only its background, so a terminal may be left to show an old one.
    std::optional<Rendition> renditionOf(std::string_view needle, std::size_t from = 0) const;

private:
    std::string text_;
    std::vector<Rendition> renditions_;
};

// The parameters of every colour and attribute sequence (ESC [ ... m) in the bytes; an empty
// list counts as 0.
std::set<int> sgrParameters(std::string_view bytes);

}  // namespace vorlask::testing
