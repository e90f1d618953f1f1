// Figures of the real program in a pseudo-terminal: startup, idle processor time at every
// wait, the cost of a key, of an ignored one and of many typed ahead, the delay of a lone Esc, how
// soon a signal or a hang-up ends a roll, a roll and a whole game, and peak memory. Each is printed
// beside its budget at the end.

#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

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
const std::string kProgram = kSmoke ? VORLASK_FAST_PROGRAM : VORLASK_PROGRAM;
const auto kIdleWindow = kSmoke ? 300ms : 3s;

// The title screen's last row of text; once it is out, the title screen is drawn.
constexpr std::string_view kTitleDrawn = "areas";
// A roll shows a new frame about every 17 ms (a tenth of that with the fast clock); this much
// silence means it has ended.
const auto kRollDone = kSmoke ? 50ms : 250ms;
constexpr auto kPatience = 10s;

// The program as a player starts it, on a terminal of 80 by 24 that plays its part: reads
// what the program writes and types keys.
class ProgramDriver {
public:
    ProgramDriver() {
        auto options = vorlask::testing::programOptions({kProgram}, "xterm-256color");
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

void BM_Startup(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        ProgramDriver program;
        const bool drawn = program.readUntil(kTitleDrawn, kPatience);
        const std::chrono::duration<double> took = SteadyClock::now() - program.process().started();
        state.SetIterationTime(took.count());
        if (!drawn) {
            state.SkipWithError("the title screen never appeared");
        }
        worst = std::max(worst, took.count() * 1000);
        program.send("q");
        program.wait();
    }
    record(state, "startup to the drawn title screen", worst, "ms", 20);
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

void BM_CursorMove(benchmark::State& state) {
    ProgramDriver program;
    startGame(program);
    double worstMs = 0;
    double worstBytes = 0;
    for (auto _ : state) {
        const auto sent = SteadyClock::now();
        program.send("6");
        const auto shown = program.firstByte(kPatience);
        const auto bytes = program.readUntilQuiet(20ms, kPatience);
        const std::chrono::duration<double> took = shown - sent;
        state.SetIterationTime(took.count());
        worstMs = std::max(worstMs, took.count() * 1000);
        worstBytes = std::max(worstBytes, static_cast<double>(bytes));
    }
    record(state, "cursor move, key to screen", worstMs, "ms", 2);
    record(state, "cursor move, bytes", worstBytes, "bytes", 48);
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
        program.send("q");
        program.wait();
        peak = static_cast<double>(program.process().peakMemoryKiB());
        const std::chrono::duration<double> took = SteadyClock::now() - start;
        state.SetIterationTime(took.count());
        kib = static_cast<double>(program.process().pty().bytesRead()) / 1024;
    }
    record(state, "whole game, bytes written", kib, "KiB", 200);
    record(state, "peak memory", peak / 1024, "MiB", 8);
}

BENCHMARK(BM_Startup)->UseManualTime()->Iterations(kSmoke ? 1 : 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorMove)
    ->UseManualTime()
    ->Iterations(kSmoke ? 3 : 50)
    ->Unit(benchmark::kMicrosecond);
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
