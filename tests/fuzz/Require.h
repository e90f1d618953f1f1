#pragma once

#include <cstdio>
#include <cstdlib>

namespace vorlask::fuzz {

// A property that does not hold is a find: say which, and crash so that libFuzzer keeps the
// input that broke it.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace vorlask::fuzz
