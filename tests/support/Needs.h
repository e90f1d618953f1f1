#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace vorlask::testing {

// Something a test needs of the machine that a fresh one may lack, with the Debian package
// that brings it.
struct Need {
    bool met;
    std::string what;     // "the terminal type xterm-direct"
    std::string package;  // "ncurses-term"
};

// CI installs every package a test needs, so there a lack is a fault of its own.
inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

inline std::string unmetNeed(const Need& need) {
    return need.what + " is missing: install the Debian package " + need.package;
}

}  // namespace vorlask::testing

// Skips the test where the need is not met, saying what to install; fails it in CI.
#define VORLASK_NEED(...)                                                \
    do {                                                                 \
        const ::vorlask::testing::Need vorlask_need = (__VA_ARGS__);     \
        if (!vorlask_need.met) {                                         \
            if (::vorlask::testing::inCi()) {                            \
                FAIL() << ::vorlask::testing::unmetNeed(vorlask_need);   \
            }                                                            \
            GTEST_SKIP() << ::vorlask::testing::unmetNeed(vorlask_need); \
        }                                                                \
    } while (false)
