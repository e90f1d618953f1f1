#pragma once

#include <chrono>

namespace vorlask {

// The steady clock's time, which every host's waits and the game's clock are measured on.
std::chrono::steady_clock::time_point steadyNow();

}  // namespace vorlask
