#include "dice/RollAnimator.h"

#include <cstdint>

#include "console/Clock.h"

namespace vorlask {

namespace {

constexpr float kAnimationSeconds = 0.15f;
constexpr int kFaces = 6;
// Dice 4 and 5 rest on their six like on any other face; on dice 1 to 3 it only flashes.
constexpr int kFirstDieRestingOnSix = 4;

// How long each face stays up. Long enough that a terminal shows every face (about 55 a
// second), short enough that the two cycles of each die make a roll of five dice last about
// a second.
constexpr double kFacePauseSeconds = 0.018;

// The pause is a length of time, not a count of empty steps. The counter still reads 1 while
// a pause is under way and ends where a count of this many steps would end; nothing steers
// by it.
constexpr float kPauseSteps = 300;

}  // namespace

void RollAnimator::rollDie(int n) {
    Die& die = state_.die(n);
    if (die.held == 1) {
        return;
    }
    const float start = console_.clock();
    state_.rollEndTime = start + kAnimationSeconds;
    do {
        showCycle(n);
    } while (!pastEndTime(start));

    panel_.drawDieBody(n);
    console_.reseed(console_.clock());
    // In double precision, so that a draw just below 1 stays below 6 before the 1 is added; a
    // draw is never negative, so the conversion's truncation is its floor.
    const int face = static_cast<int>(static_cast<double>(console_.random()) * kFaces) + 1;
    die.value = static_cast<std::int16_t>(face);
    panel_.drawFace(n, die.value);
}

void RollAnimator::showCycle(int n) {
    for (int face = 1; face <= kFaces; ++face) {
        panel_.drawDieBody(n);
        panel_.drawFace(n, face);
        if (face < kFaces || n >= kFirstDieRestingOnSix) {
            pause();
        }
    }
}

bool RollAnimator::pastEndTime(float start) {
    // The clock starts again from 0 at midnight: a reading below the start is of the next
    // day, and without this the roll would cycle until the same time tomorrow.
    double reading = console_.clock();
    if (reading < start) {
        reading += Clock::kSecondsPerDay;
    }
    return reading > state_.rollEndTime;
}

void RollAnimator::pause() {
    state_.pauseCounter = 1;
    console_.pause(kFacePauseSeconds);
    state_.pauseCounter = kPauseSteps + 1;
}

}  // namespace vorlask
