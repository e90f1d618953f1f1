#pragma once

#include <array>
#include <cstdint>

#include "console/RandomSource.h"

namespace vorlask {

// xoshiro128** (Blackman and Vigna): 128 bits of state, fast, well tested.
class Xoshiro128 final : public RandomSource {
public:
    explicit Xoshiro128(std::uint64_t seed = 0x5EEDC0DE5EEDC0DEull);

    void reseed(double x) override;
    float next() override;

private:
    std::uint32_t nextBits();

    std::array<std::uint32_t, 4> state_{};
};

}  // namespace vorlask
