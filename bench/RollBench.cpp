// A roll of five dice through the real terminal presenter into a pseudo-terminal: the bytes
// it writes, the frames it presents and how long it takes.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "bench/Figures.h"
#include "console/Console.h"
#include "console/Screen.h"
#include "console/Xoshiro128.h"
#include "console/terminal/Terminal.h"
#include "dice/DicePanel.h"
#include "dice/RollAnimator.h"
#include "game/GameState.h"
#include "scoring/ScoreBoard.h"
#include "tests/pty/PseudoTerminal.h"

namespace {

using namespace std::chrono_literals;
using vorlask::bench::record;

// Counts the frames that carry a change to the terminal.
class FrameCounter final : public vorlask::Display {
public:
    explicit FrameCounter(vorlask::Display& display) : display_(display) {}
    void present(const vorlask::Screen& screen) override {
        // A screen passed on again at the same revision adds no frame, though the display still
        // receives it.
        if (screen.revision() != shown_) {
            shown_ = screen.revision();
            ++frames_;
        }
        display_.present(screen);
    }
    int frames() const { return frames_; }

private:
    vorlask::Display& display_;
    std::uint64_t shown_ = 0;
    int frames_ = 0;
};

// Plays the terminal emulator: reads everything the program writes and counts it.
class Emulator {
public:
    // The thread starts here and uses the other members at once, so reader_ must stay declared
    // last, after all that run() reads.
    explicit Emulator(int master) : master_(master), reader_([this] { run(); }) {}
    ~Emulator() {
        // Must come before the join, which would otherwise never return; the reader sees the flag
        // once its current poll and read are over.
        stop_ = true;
        reader_.join();
    }
    std::size_t bytes() const { return bytes_; }
    // Waits until everything written so far has been read.
    void settle() {
        std::size_t before;
        // Two equal counts 20 ms apart are taken as the end of the output: with counts of 500, 900
        // and 900 it sleeps twice and returns.
        do {
            before = bytes_;
            std::this_thread::sleep_for(20ms);
        } while (bytes_ != before);
    }

private:
    void run() {
        char buffer[65536];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            // The 10 ms limit lets the loop look at stop_ even when nothing is written. Reading
            // only after poll reports something keeps the thread from blocking in read on a silent
            // terminal.
            if (poll(&fd, 1, 10) > 0) {
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    bytes_ += static_cast<std::size_t>(n);
                }
            }
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::thread reader_;
};

void BM_RollOfFiveDice(benchmark::State& state) {
    vorlask::testing::PseudoTerminal pty(24, 80);
    {
        // Reading starts before the terminal opens, so output cannot pile up unread. Declared
        // first in this block, the emulator is destroyed after the terminal but before pty, whose
        // descriptor its thread uses.
        Emulator emulator(pty.master());
        std::string error;
        auto terminal =
            vorlask::Terminal::openOn(pty.slave(), pty.slave(), "xterm-256color", error);
        if (!terminal) {
            state.SkipWithError(error.c_str());
            return;
        }
        FrameCounter frames(*terminal);
        vorlask::Screen screen;
        vorlask::Xoshiro128 random;
        vorlask::Console console(screen, *terminal, *terminal, random, frames);
        vorlask::GameState game;
        vorlask::DicePanel dice(game, console);
        vorlask::RollAnimator animator(game, console, dice);
        vorlask::ScoreBoard board(console);
        board.drawBoard();
        // The board is sent straight to the terminal, past the frame counter, and drained before
        // the loop, so that its bytes are not charged to the first roll.
        terminal->present(screen);
        emulator.settle();

        double bytes = 0;
        double seconds = 0;
        int frameCount = 0;
        for (auto _ : state) {
            // Both counters run on through all the rolls, so each roll is measured as a difference
            // from here.
            const std::size_t bytesBefore = emulator.bytes();
            const int framesBefore = frames.frames();
            const auto start = std::chrono::steady_clock::now();
            for (int n = 1; n <= vorlask::kDiceCount; ++n) {
                animator.rollDie(n);
            }
            // Sends whatever the last die left unsent; it counts as a frame only if the revision
            // has moved since the last one.
            frames.present(screen);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // Settling comes after the clock is read, so its sleeps stay out of the duration, and
            // before the bytes are compared, so that the roll's last output is in them.
            emulator.settle();
            state.SetIterationTime(took.count());
            // The bytes are the largest of any roll, while the duration and frame count are the
            // last roll's. Those two must come from the same roll for the rate below: 60 frames in
            // 1.2 s give 50 fps.
            bytes = std::max(bytes, static_cast<double>(emulator.bytes() - bytesBefore));
            seconds = took.count();
            frameCount = frames.frames() - framesBefore;
        }
        record(state, "roll of five dice, bytes", bytes / 1024, "KiB", 3);
        record(state, "roll of five dice, frames", frameCount, "frames", 70);
        record(state, "roll of five dice, frames per second", frameCount / seconds, "fps", 70);
        record(state, "roll of five dice, duration", seconds, "s", 1.2);
    }
}

BENCHMARK(BM_RollOfFiveDice)
    ->UseManualTime()
    ->Iterations(std::getenv("VORLASK_BENCH_SMOKE") != nullptr ? 1 : 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
