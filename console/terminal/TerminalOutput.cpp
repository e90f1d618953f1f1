#include "console/terminal/TerminalOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace vorlask {

namespace {

int millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 +
                            (now.tv_nsec - start.tv_nsec) / 1'000'000);
}

}  // namespace

std::size_t writeWithin(int fd, std::string_view bytes, int milliseconds) {
    // Without blocking, so that the time is kept even where the terminal takes only a few. The
    // flag is the open file's, shared with the shell: a write with no time limit leaves it be.
    const int flags = milliseconds < 0 ? -1 : fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) {
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            break;
        }
        const int left = milliseconds < 0 ? -1 : milliseconds - millisecondsSince(start);
        if (milliseconds >= 0 && left <= 0) {
            break;
        }
        pollfd writable{fd, POLLOUT, 0};
        poll(&writable, 1, left);
    }
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) {
        fcntl(fd, F_SETFL, flags);
    }
    return done;
}

}  // namespace vorlask
