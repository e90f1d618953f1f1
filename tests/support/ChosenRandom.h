#pragma once

#include <cstddef>
#include <vector>

#include "console/RandomSource.h"

namespace vorlask::testing {

// Draws the chosen numbers in order, then starts over; remembers every reseed.
class ChosenRandom final : public RandomSource {
public:
    explicit ChosenRandom(std::vector<float> draws = {0.0f}) : draws_(std::move(draws)) {}

    void reseed(double x) override { reseeds_.push_back(x); }
    float next() override {
        const float draw = draws_[next_ % draws_.size()];
        ++next_;
        return draw;
    }

    void choose(std::vector<float> draws) {
        draws_ = std::move(draws);
        next_ = 0;
    }
    // A draw that makes a die show this face.
    static float forFace(int face) { return (static_cast<float>(face) - 0.5f) / 6.0f; }

    std::size_t draws() const { return next_; }
    const std::vector<double>& reseeds() const { return reseeds_; }

private:
    std::vector<float> draws_;
    std::size_t next_ = 0;
    std::vector<double> reseeds_;
};

}  // namespace vorlask::testing
