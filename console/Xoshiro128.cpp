#include "console/Xoshiro128.h"

#include <bit>
#include <cstring>

namespace vorlask {

namespace {
std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Xoshiro128::Xoshiro128(std::uint64_t seed) {
    const std::uint64_t a = splitMix64(seed);
    const std::uint64_t b = splitMix64(seed);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

void Xoshiro128::reseed(double x) {
    // memcpy rather than std::bit_cast, which the WebAssembly build's library lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    // Only the first word is replaced; one step then spreads it through the state, so
    // the next draw depends on x and on everything drawn before.
    state_[0] = static_cast<std::uint32_t>(splitMix64(bits));
    nextBits();
}

std::uint32_t Xoshiro128::nextBits() {
    const std::uint32_t result = std::rotl(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 11);
    return result;
}

float Xoshiro128::next() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 can never come out.
    return static_cast<float>(nextBits() >> 8) * 0x1.0p-24f;
}

}  // namespace vorlask
