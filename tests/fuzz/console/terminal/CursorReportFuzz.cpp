// The answer to the start-up question among keys typed around it, in reads split anywhere, as
// the start-up reads them: the answer's column comes out, and the keys typed before and after
// it stay, in order, with nothing lost and nothing added.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/terminal/TerminalProbe.h"
#include "tests/fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vorlask::fuzz::require;
    FuzzedDataProvider input(data, size);
    const bool eightBit = input.ConsumeBool();
    const auto row = input.ConsumeIntegralInRange<unsigned>(0, 99999);
    const auto column = input.ConsumeIntegralInRange<int>(0, 999999);
    const auto reportAt = input.ConsumeIntegral<std::uint16_t>();
    const auto readLength = input.ConsumeIntegralInRange<std::size_t>(1, 32);
    const std::string typed = input.ConsumeRemainingBytesAsString();

    const std::string before = typed.substr(0, reportAt % (typed.size() + 1));
    const std::string after = typed.substr(before.size());
    std::string alone = before;
    if (vorlask::takeCursorColumn(alone)) {
        return 0;  // the keys typed before hold an answer of their own, which comes first
    }
    const std::string report =
        (eightBit ? "\x9b" : "\x1b[") + std::to_string(row) + ";" + std::to_string(column) + "R";
    const std::string sent = before + report + after;

    // As the start-up does: each read added to what came before, then the answer looked for.
    std::string typedAhead;
    std::optional<int> found;
    std::size_t at = 0;
    while (!found && at < sent.size()) {
        typedAhead += sent.substr(at, readLength);
        at += readLength;
        found = vorlask::takeCursorColumn(typedAhead);
    }
    require(found == column, "the answer's column was not found");
    // What the start-up did not read goes to the key reader after what it hands back.
    require(typedAhead + sent.substr(std::min(at, sent.size())) == before + after,
            "the keys typed around the answer did not stay as they were");
    return 0;
}
