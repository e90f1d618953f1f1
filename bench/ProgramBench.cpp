// Figures of the real program in a pseudo-terminal: startup, idle processor time at every
// wait, the cost of a key, of an ignored one and of many typed ahead, the delay of a lone Esc, how
// soon a signal or a hang-up ends a roll, a roll and a whole game, and peak memory. Each is printed
// beside its budget at the end.

#include <benchmark/benchmark.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/Figures.h"
#include "console/terminal/TerminalProbe.h"
#include "tests/pty/PseudoTerminal.h"

namespace {

using namespace std::chrono_literals;
using vorlask::bench::record;
using vorlask::testing::PtyProcess;
using SteadyClock = std::chrono::steady_clock;

// The smoke run in the test suite only proves that the benchmarks work: on the game with a
// fast clock, whose whole game takes a fraction of the time.
const bool kSmoke = std::getenv("VORLASK_BENCH_SMOKE") != nullptr;
// VORLASK_BENCH_PROGRAM measures another build of the game instead, as the Debian package's.
const char* const kOtherProgram = std::getenv("VORLASK_BENCH_PROGRAM");
const std::string kProgram = kSmoke          ? VORLASK_FAST_PROGRAM
                             : kOtherProgram ? kOtherProgram
                                             : VORLASK_PROGRAM;
const auto kIdleWindow = kSmoke ? 300ms : 3s;

// The title screen's last row of text; once it is out, the title screen is drawn.
constexpr std::string_view kTitleDrawn = "areas";
// The end of the floor's one line.
constexpr std::string_view kFloorDrawn = "drawn.";
// A roll shows a new frame about every 17 ms (a tenth of that with the fast clock); this much
// silence means it has ended.
const auto kRollDone = kSmoke ? 50ms : 250ms;
constexpr auto kPatience = 10s;

// The program as a player starts it, on a terminal of 80 by 24 that plays its part: reads
// what the program writes and types keys.
class ProgramDriver {
public:
    explicit ProgramDriver(const std::string& program = kProgram) {
        auto options = vorlask::testing::programOptions({program}, "xterm-256color");
        // The player's locale, whatever it is.
        for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE"}) {
            if (const char* value = std::getenv(name)) {
                options.environment.push_back(std::string(name) + "=" + value);
            }
        }
        // A UTF-8 terminal, which answers where its cursor is as real ones do.
        options.cursorReport = vorlask::testing::cursorReport(1, vorlask::kUtf8AnswerColumn);
        process_ = std::make_unique<PtyProcess>(options);
    }

    void send(std::string_view keys) { process_->pty().type(keys); }
    // Reads until the text has come since the last call; false on timeout.
    bool readUntil(std::string_view text, std::chrono::milliseconds timeout) {
        std::string& output = process_->pty().output();
        process_->pty().readFor(
            timeout, [&](const std::string& read) { return read.find(text) != std::string::npos; });
        const std::size_t at = output.find(text);
        output.erase(0, at == std::string::npos ? output.size() : at + text.size());
        return at != std::string::npos;
    }
    // Reads until nothing has come for `quiet`; the bytes read.
    std::size_t readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
        const std::size_t bytes = process_->pty().readUntilQuiet(quiet, timeout);
        process_->pty().output().clear();
        return bytes;
    }
    // When the first byte of output came.
    SteadyClock::time_point firstByte(std::chrono::milliseconds timeout) {
        process_->pty().outputWaiting(timeout);
        return SteadyClock::now();
    }
    void wait() {
        if (!process_->waitForExit(kPatience)) {
            throw std::runtime_error("the program did not end");
        }
    }
    void stop() {
        kill(process_->pid(), SIGTERM);
        wait();
    }
    PtyProcess& process() { return *process_; }

private:
    std::unique_ptr<PtyProcess> process_;
};

void startGame(ProgramDriver& program) {
    program.readUntil(kTitleDrawn, kPatience);
    program.send("p");
    program.readUntilQuiet(kRollDone, kPatience);
}

void playToTheFinalScreen(ProgramDriver& program) {
    startGame(program);
    for (char letter = 'a'; letter <= 'o'; ++letter) {
        program.send(std::string(1, letter));
        program.readUntilQuiet(kRollDone, kPatience);
    }
}

void end(ProgramDriver& program) {
    program.send("\x1b");
    program.readUntilQuiet(50ms, 1s);
    program.send("q");
    program.wait();
}

// The peak resident memory of a running program so far, in KiB. Unlike the peak that wait4
// reports, it counts nothing of the forked benchmark that the program replaced.
double peakMemoryKiB(pid_t pid) {
    const std::string status =
        vorlask::testing::readFile("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + 6, nullptr);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

struct Start {
    double milliseconds;
    double peakKiB;
};

// Started, waited for until `drawn` is out, then given `key`, which ends it; nothing if
// `drawn` never came.
std::optional<Start> startAndEnd(const std::string& program, std::string_view drawn,
                                 std::string_view key) {
    ProgramDriver driver(program);
    if (!driver.readUntil(drawn, kPatience)) {
        return std::nullopt;
    }
    const std::chrono::duration<double, std::milli> took =
        SteadyClock::now() - driver.process().started();
    const double peak = peakMemoryKiB(driver.process().pid());
    driver.send(key);
    driver.wait();
    return Start{took.count(), peak};
}

// The game beside the floor, the least that any curses game does before its first screen:
// started in turn, each first every other time, so that both meet the same load of the
// machine. The ratios are the medians of those of each pair.
void BM_StartupBesideTheFloor(benchmark::State& state) {
    std::vector<double> gameMs, floorMs, floorPeak, startRatios, peakRatios;
    bool floorFirst = true;
    for (auto _ : state) {
        std::optional<Start> floor, game;
        if (floorFirst) {
            floor = startAndEnd(VORLASK_FLOOR_PROGRAM, kFloorDrawn, "q");
        }
        game = startAndEnd(kProgram, kTitleDrawn, "q");
        if (!floorFirst) {
            floor = startAndEnd(VORLASK_FLOOR_PROGRAM, kFloorDrawn, "q");
        }
        floorFirst = !floorFirst;
        if (!floor || !game) {
            state.SkipWithError(floor ? "the title screen never appeared"
                                      : "the floor never drew its line");
            return;
        }
        state.SetIterationTime(game->milliseconds / 1000);
        floorMs.push_back(floor->milliseconds);
        gameMs.push_back(game->milliseconds);
        floorPeak.push_back(floor->peakKiB);
        startRatios.push_back(game->milliseconds / floor->milliseconds);
        peakRatios.push_back(game->peakKiB / floor->peakKiB);
    }
    record(state, "startup to the drawn title screen, median", median(gameMs), "ms", 20);
    record(state, "startup to the drawn title screen, worst",
           *std::max_element(gameMs.begin(), gameMs.end()), "ms", 20);
    record(state, "floor: startup to its first screen, median", median(floorMs), "ms", 20);
    record(state, "floor: peak memory, median", median(floorPeak) / 1024, "MiB", 8);
    record(state, "startup beside the floor's", median(startRatios), "ratio", 1.0);
    record(state, "peak memory at the title beside the floor's", median(peakRatios), "ratio", 1.1);
}

enum class Wait { kTitle, kInstructions, kHoldSelection, kCategorySelection, kFinalScreen };

void BM_IdleCpu(benchmark::State& state) {
    const auto wait = static_cast<Wait>(state.range(0));
    const char* names[] = {"title screen", "instruction pages", "hold selection",
                           "category selection", "final screen"};
    double percent = 0;
    for (auto _ : state) {
        ProgramDriver program;
        switch (wait) {
            case Wait::kTitle:
                program.readUntil(kTitleDrawn, kPatience);
                break;
            case Wait::kInstructions:
                program.readUntil(kTitleDrawn, kPatience);
                program.send("h");
                program.readUntilQuiet(100ms, kPatience);
                break;
            case Wait::kHoldSelection:
                startGame(program);
                break;
            case Wait::kCategorySelection:
                startGame(program);
                program.send(" ");
                program.readUntilQuiet(kRollDone, kPatience);
                program.send(" ");
                program.readUntilQuiet(kRollDone, kPatience);
                break;
            case Wait::kFinalScreen:
                playToTheFinalScreen(program);
                break;
        }
        const auto before = program.process().cpuTime();
        const auto start = SteadyClock::now();
        std::this_thread::sleep_for(kIdleWindow);
        const std::chrono::duration<double> window = SteadyClock::now() - start;
        const std::chrono::duration<double> used = program.process().cpuTime() - before;
        state.SetIterationTime(window.count());
        percent = used.count() / window.count() * 100;
        program.stop();
    }
    record(state, std::string("idle CPU, ") + names[state.range(0)], percent, "%CPU", 0.5);
}

// A key at the hold selection: its time to the screen and the bytes it writes, the worst of all.
struct KeyFigures {
    double worstMs = 0;
    double worstBytes = 0;
};

KeyFigures measureKey(benchmark::State& state, ProgramDriver& program, std::string_view key) {
    KeyFigures figures;
    for (auto _ : state) {
        const auto sent = SteadyClock::now();
        program.send(key);
        const auto shown = program.firstByte(kPatience);
        const auto bytes = program.readUntilQuiet(20ms, kPatience);
        const std::chrono::duration<double> took = shown - sent;
        state.SetIterationTime(took.count());
        figures.worstMs = std::max(figures.worstMs, took.count() * 1000);
        figures.worstBytes = std::max(figures.worstBytes, static_cast<double>(bytes));
    }
    return figures;
}

void BM_CursorMove(benchmark::State& state) {
    ProgramDriver program;
    startGame(program);
    const KeyFigures figures = measureKey(state, program, "6");
    record(state, "cursor move, key to screen", figures.worstMs, "ms", 2);
    record(state, "cursor move, bytes", figures.worstBytes, "bytes", 24);
    end(program);
}

// Holding a die and letting it go again, in turn.
void BM_Hold(benchmark::State& state) {
    ProgramDriver program;
    startGame(program);
    const KeyFigures figures = measureKey(state, program, "5");
    record(state, "hold, bytes", figures.worstBytes, "bytes", 32);
    end(program);
}

void BM_LoneEsc(benchmark::State& state) {
    ProgramDriver program;
    program.readUntil(kTitleDrawn, kPatience);
    double worstMs = 0;
    for (auto _ : state) {
        program.send("h");
        program.readUntilQuiet(100ms, kPatience);
        // Esc on an instruction page goes back to the title screen, once the Esc delay has
        // told it from the start of a sequence.
        const auto sent = SteadyClock::now();
        program.send("\x1b");
        const auto shown = program.firstByte(kPatience);
        program.readUntil(kTitleDrawn, kPatience);
        const std::chrono::duration<double> took = shown - sent;
        state.SetIterationTime(took.count());
        worstMs = std::max(worstMs, took.count() * 1000);
    }
    record(state, "lone Esc, key to screen", worstMs, "ms", 50);
    program.send("q");
    program.wait();
}

// A key the title screen ignores draws the title again, as it already shows.
void BM_IgnoredKey(benchmark::State& state) {
    ProgramDriver program;
    program.readUntil(kTitleDrawn, kPatience);
    program.readUntilQuiet(50ms, kPatience);
    double worstBytes = 0;
    for (auto _ : state) {
        const auto sent = SteadyClock::now();
        program.send("x");
        const auto bytes = program.readUntilQuiet(50ms, kPatience);
        const std::chrono::duration<double> took = SteadyClock::now() - sent;
        state.SetIterationTime(took.count());
        worstBytes = std::max(worstBytes, static_cast<double>(bytes));
    }
    record(state, "ignored key at the title, bytes", worstBytes, "bytes", 64);
    program.send("q");
    program.wait();
}

// Keys typed ahead at the title (a paste, a held key): acted on before any screen is sent.
void BM_KeysTypedAhead(benchmark::State& state) {
    constexpr std::size_t kKeys = 2000;
    double seconds = 0;
    for (auto _ : state) {
        ProgramDriver program;
        program.readUntil(kTitleDrawn, kPatience);
        program.readUntilQuiet(50ms, kPatience);
        const auto before = program.process().cpuTime();
        // H after them shows the instruction page once all of them are taken.
        program.send(std::string(kKeys, 'x') + "h");
        if (!program.readUntil("Instructions:", kPatience)) {
            state.SkipWithError("the instruction page never appeared");
        }
        const std::chrono::duration<double> used = program.process().cpuTime() - before;
        state.SetIterationTime(used.count());
        seconds = std::max(seconds, used.count());
        program.send("\x1b");
        program.readUntil(kTitleDrawn, kPatience);
        program.send("q");
        program.wait();
    }
    record(state, "2,000 keys typed ahead at the title, CPU", seconds, "s", 0.2);
}

// Ended while the dice roll: by SIGTERM, or by the terminal hanging up.
void BM_EndedMidRoll(benchmark::State& state) {
    const bool hangUp = state.range(0) == 1;
    double worstMs = 0;
    for (auto _ : state) {
        ProgramDriver program;
        program.readUntil(kTitleDrawn, kPatience);
        program.send("p");
        program.readUntil("GRAND TOTAL:", kPatience);
        const auto sent = SteadyClock::now();
        if (hangUp) {
            program.process().pty().closeMaster();
        } else {
            kill(program.process().pid(), SIGTERM);
        }
        program.wait();
        const std::chrono::duration<double> took = SteadyClock::now() - sent;
        state.SetIterationTime(took.count());
        worstMs = std::max(worstMs, took.count() * 1000);
    }
    record(state, hangUp ? "hang-up mid-roll to exit" : "SIGTERM mid-roll to exit", worstMs, "ms",
           50);
}

void BM_WholeGame(benchmark::State& state) {
    double kib = 0;
    double peak = 0;
    for (auto _ : state) {
        ProgramDriver program;
        const auto start = SteadyClock::now();
        playToTheFinalScreen(program);
        program.send("x");
        program.readUntil(kTitleDrawn, kPatience);
        peak = peakMemoryKiB(program.process().pid());
        program.send("q");
        program.wait();
        const std::chrono::duration<double> took = SteadyClock::now() - start;
        state.SetIterationTime(took.count());
        kib = static_cast<double>(program.process().pty().bytesRead()) / 1024;
    }
    record(state, "whole game, bytes written", kib, "KiB", 200);
    record(state, "peak memory", peak / 1024, "MiB", 8);
    if (const auto floorPeak = vorlask::bench::recorded("floor: peak memory, median")) {
        record(state, "peak memory beside the floor's", peak / 1024 / *floorPeak, "ratio", 1.1);
    }
}

BENCHMARK(BM_StartupBesideTheFloor)
    ->UseManualTime()
    ->Iterations(kSmoke ? 2 : 21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorMove)
    ->UseManualTime()
    ->Iterations(kSmoke ? 3 : 50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hold)->UseManualTime()->Iterations(kSmoke ? 2 : 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoneEsc)->UseManualTime()->Iterations(kSmoke ? 1 : 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgnoredKey)
    ->UseManualTime()
    ->Iterations(kSmoke ? 3 : 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeysTypedAhead)
    ->UseManualTime()
    ->Iterations(kSmoke ? 1 : 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndedMidRoll)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(kSmoke ? 1 : 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
