#include "console/terminal/TerminalProbe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace vorlask {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a cursor position report at `at`, and its column; 0 if none starts there.
std::size_t reportAt(std::string_view bytes, std::size_t at, int& column) {
    std::size_t i = at;
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        i += 2;
    } else if (static_cast<unsigned char>(bytes[i]) == 0x9B) {
        i += 1;
    } else {
        return 0;
    }
    const std::size_t rowStart = i;
    while (i < bytes.size() && isDigit(bytes[i])) {
        ++i;
    }
    if (i == rowStart || i >= bytes.size() || bytes[i] != ';') {
        return 0;
    }
    ++i;
    const std::size_t columnStart = i;
    int value = 0;
    while (i < bytes.size() && isDigit(bytes[i]) && i - columnStart < 6) {
        value = value * 10 + (bytes[i] - '0');
        ++i;
    }
    if (i == columnStart || i >= bytes.size() || bytes[i] != 'R') {
        return 0;
    }
    column = value;
    return i + 1 - at;
}

int millisecondsLeft(SteadyClock::time_point deadline) {
    return static_cast<int>(std::max<std::int64_t>(
        0, std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count()));
}

// Writes the bytes unless the terminal stops taking output before the deadline: a stalled
// terminal must not hold up the start for longer than an unanswered question does.
bool writeBefore(int fd, std::string_view bytes, SteadyClock::time_point deadline) {
    while (!bytes.empty()) {
        pollfd watched{fd, POLLOUT, 0};
        const int ready = poll(&watched, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (watched.revents & POLLOUT) == 0) {
            return false;
        }
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<int> takeCursorColumn(std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        int column = 0;
        if (const std::size_t length = reportAt(bytes, at, column); length > 0) {
            bytes.erase(at, length);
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
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(inputFd, TCSANOW, &raw);
    }
    const auto giveUp = SteadyClock::now() + kUtf8AnswerWait;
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
        writeBefore(outputFd, "\r        \r", SteadyClock::now() + kUtf8AnswerWait);
    }
    if (haveModes) {
        tcsetattr(inputFd, TCSANOW, &saved);
    }
    return column == kUtf8AnswerColumn;
}

}  // namespace vorlask
