/*
 * Turns the arguments into an answer: play, and in which manner, or a text and a status to end
 * with. Nothing is printed here. No argument means play with the defaults; otherwise exactly one
 * known option is accepted, and anything else is answered with a complaint and the usage.
 */
#include "game/CommandLine.h"

namespace vorlask {

namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";
constexpr std::string_view kNoMouse = "--no-mouse";
constexpr std::string_view kScreenReader = "--screen-reader";

// For "--foo" the errors begin with "vorlask: unknown option '--foo'", followed by the usage. The
// play flag keeps its default of false, so the game does not start.
CommandLineAnswer badUsage(std::string_view complaint, std::string_view argument) {
    CommandLineAnswer answer;
    answer.errors = "vorlask: ";
    answer.errors += complaint;
    answer.errors += " '";
    answer.errors += argument;
    answer.errors += "'\n";
    answer.errors += usageText();
    answer.status = kBadUsageStatus;
    return answer;
}

}  // namespace

std::string usageText() {
    return "Usage: vorlask [--no-mouse | --screen-reader | --help | --version]\n"
           "A dice game for one player: five dice with coloured pips, fifteen scoring areas.\n"
           "Run it in a terminal of at least 80x24 to play.\n"
           "\n"
           "  --no-mouse       play by keys alone; the mouse keeps selecting text\n"
           "  --screen-reader  play told in lines of plain text, for a screen reader or a\n"
           "                   braille display: each event in words, then the keys that apply\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n";
}

CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments,
                                    std::string_view version) {
    if (arguments.empty()) {
        CommandLineAnswer play;
        play.play = true;
        return play;
    }
    const std::string_view first = arguments.front();
    if (first != kHelp && first != kVersion && first != kNoMouse && first != kScreenReader) {
        // "-x" is an unknown option, but a lone "-" or an empty argument is an unexpected one. The
        // size test also keeps front() from being called on an empty view.
        const bool looksLikeOption = first.size() > 1 && first.front() == '-';
        return badUsage(looksLikeOption ? "unknown option" : "unexpected argument", first);
    }
    // One option at a time: a second argument is named, whatever it is.
    if (arguments.size() > 1) {
        return badUsage("unexpected argument", arguments[1]);
    }
    CommandLineAnswer answer;
    if (first == kNoMouse) {
        answer.play = true;
        answer.mouse = false;
    } else if (first == kScreenReader) {
        answer.play = true;
        answer.screenReader = true;
    } else if (first == kHelp) {
        answer.output = usageText();
    } else {
        // Only --version can get here, as the first check has turned away every other word. A new
        // option needs a place both in that check and in this chain, or it would print the
        // version.
        answer.output = "vorlask ";
        answer.output += version;
        answer.output += '\n';
    }
    return answer;
}

}  // namespace vorlask
