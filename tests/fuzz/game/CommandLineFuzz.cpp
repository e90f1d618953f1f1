// Any arguments (NUL separates them, as no argument can hold one): the program plays only
// without arguments, drawn, or with --screen-reader alone, in lines, or with --no-mouse alone and
// then without the mouse; otherwise it gives the usage or the version with status 0, or names the
// argument it cannot take with the usage on the error output and the status of bad usage.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/CommandLine.h"
#include "tests/fuzz/Require.h"

namespace {

using vorlask::fuzz::require;

constexpr std::string_view kVersion = "1.2.3";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlask;
    std::vector<std::string_view> arguments;
    if (size > 0) {
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        for (;;) {
            const std::size_t end = rest.find('\0');
            arguments.push_back(rest.substr(0, end));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + 1);
        }
    }
    const CommandLineAnswer answer = answerCommandLine(arguments, kVersion);

    const bool alone = arguments.size() == 1;
    const bool inLines = alone && arguments.front() == "--screen-reader";
    const bool noMouse = alone && arguments.front() == "--no-mouse";
    require(answer.play == (arguments.empty() || inLines || noMouse),
            "plays with arguments, or not without");
    require(answer.screenReader == inLines, "in lines without --screen-reader, or drawn with it");
    if (answer.play) {
        require(answer.mouse == !noMouse, "takes the mouse with --no-mouse, or not without");
        require(answer.output.empty() && answer.errors.empty() && answer.status == 0,
                "says something when it plays");
        return 0;
    }
    const bool answered = arguments.front() == "--help" || arguments.front() == "--version";
    const bool option =
        answered || arguments.front() == "--screen-reader" || arguments.front() == "--no-mouse";
    if (answered && alone) {
        const std::string expected =
            arguments.front() == "--help" ? usageText() : "vorlask " + std::string(kVersion) + "\n";
        require(answer.output == expected, "the answer to an option");
        require(answer.errors.empty() && answer.status == 0, "an error with an option alone");
        return 0;
    }
    // The first argument it cannot take, quoted on the first line, then the usage.
    const std::string named = "'" + std::string(arguments[option ? 1 : 0]) + "'\n";
    require(answer.output.empty(), "an answer on the output with bad usage");
    require(answer.status == kBadUsageStatus, "the status of bad usage");
    require(answer.errors.starts_with("vorlask: "), "the error does not name the program");
    require(answer.errors.ends_with(named + usageText()),
            "the error does not name the argument or give the usage");
    return 0;
}
