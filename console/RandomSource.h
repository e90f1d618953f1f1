#pragma once

namespace vorlask {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Mixes x into part of the state; the next draw depends on x and on earlier draws.
    virtual void reseed(double x) = 0;
    // Uniform in [0, 1).
    virtual float next() = 0;
};

}  // namespace vorlask
