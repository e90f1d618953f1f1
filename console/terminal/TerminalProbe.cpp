#include "console/terminal/TerminalProbe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "console/SteadyNow.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/TerminalModes.h"
#include "console/terminal/TerminalOutput.h"

namespace vorlask {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kLongestColumn = 6;

int millisecondsLeft(SteadyClock::time_point deadline) {
    return static_cast<int>(std::max<std::int64_t>(
        0, std::chrono::ceil<std::chrono::milliseconds>(deadline - steadyNow()).count()));
}

// Writes the bytes unless the terminal stops taking output before the deadline: a stalled
// terminal must not hold up the start for longer than an unanswered question does.
bool writeBefore(int fd, std::string_view bytes, SteadyClock::time_point deadline) {
    return writeWithin(fd, bytes, millisecondsLeft(deadline)) == bytes.size();
}

}  // namespace

std::optional<int> takeCursorColumn(std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto report = cursorReportAt(std::string_view(bytes).substr(at));
        // A column beyond six digits is no terminal's.
        if (report && report->column.size() <= kLongestColumn) {
            int column = 0;
            std::from_chars(report->column.data(), report->column.data() + report->column.size(),
                            column);
            bytes.erase(at, report->length);
            return column;
        }
    }
    return std::nullopt;
}

bool terminalShowsUtf8(int inputFd, int outputFd, std::string& typedAhead) {
    // The answer comes without a line end and must not be echoed.
    termios saved{};
    const bool haveModes = tcgetattr(inputFd, &saved) == 0;
    if (haveModes) {
        termios raw = saved;
        readBytesAsTyped(raw);
        tcsetattr(inputFd, TCSANOW, &raw);
    }
    const auto giveUp = steadyNow() + kUtf8AnswerWait;
    const bool asked = writeBefore(outputFd, kUtf8Question, giveUp);

    std::optional<int> column;
    while (asked && !column) {
        const int left = millisecondsLeft(giveUp);
        if (left <= 0) {
            break;
        }
        pollfd watched{inputFd, POLLIN, 0};
        const int ready = poll(&watched, 1, left);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (watched.revents & POLLIN) == 0) {
            break;  // no answer in time, or the terminal is gone: the key reader will see
        }
        char buffer[256];
        const ssize_t got = read(inputFd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        typedAhead.append(buffer, static_cast<std::size_t>(got));
        column = takeCursorColumn(typedAhead);
    }
    // Off the line again: the question wrote at most a few cells (or "[6n", unanswered).
    if (asked) {
        writeBefore(outputFd, "\r        \r", steadyNow() + kUtf8AnswerWait);
    }
    if (haveModes) {
        tcsetattr(inputFd, TCSANOW, &saved);
    }
    return column == kUtf8AnswerColumn;
}

}  // namespace vorlask
