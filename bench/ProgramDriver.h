#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace vorlask::bench {

// Runs the game in a pseudo-terminal of its own and plays it like a player at a terminal.
class ProgramDriver {
public:
    using Clock = std::chrono::steady_clock;

    ProgramDriver(const std::string& program, int columns = 80, int rows = 24,
                  const std::string& term = "xterm-256color");
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    void send(std::string_view keys);
    // Reads until the text has appeared in the output since the last call; false on timeout.
    bool readUntil(std::string_view text, std::chrono::milliseconds timeout);
    // Reads until nothing arrives for `quiet`; returns the bytes read.
    std::size_t readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);
    // Waits for the first byte of output; returns when it came.
    Clock::time_point firstByte(std::chrono::milliseconds timeout);

    // Processor time the program has used so far, user and system.
    std::chrono::microseconds cpuTime() const;
    // Waits for the program to end; its exit status, and its peak resident memory in KiB.
    int wait(long* peakKiB = nullptr);
    // Ends the program with SIGTERM and waits for it.
    int stop();

    Clock::time_point started() const { return started_; }
    std::size_t bytesRead() const { return bytesRead_; }
    const std::string& output() const { return output_; }

private:
    std::size_t readFor(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point started_;
    std::size_t bytesRead_ = 0;
    std::string output_;  // since the last readUntil
    bool exited_ = false;
};

}  // namespace vorlask::bench
