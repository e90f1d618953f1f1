#include "console/SteadyNow.h"

#if defined(_GLIBCXX_USE_CLOCK_MONOTONIC) && !defined(_WIN32)
#include <time.h>
#endif

namespace vorlask {

std::chrono::steady_clock::time_point steadyNow() {
#if defined(_GLIBCXX_USE_CLOCK_MONOTONIC) && !defined(_WIN32)
    // The same clock as the runtime's steady_clock, read here: its now() is the one call into
    // the shared C++ runtime that the terminal edition would otherwise make.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
#else
    return std::chrono::steady_clock::now();
#endif
}

}  // namespace vorlask
