/*
 * Starts a program on a pseudo-terminal of its own and drives it through the master side, where
 * keys are written and output is read back. The reading calls share one buffer: readUntil() cuts
 * it just past the text it found, readUntilQuiet() empties it, and firstByte() leaves the waiting
 * bytes for the next read. The constructor forks the child and wait() collects it, setting
 * exited_, which the destructor checks.
 */
#include "bench/ProgramDriver.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace vorlask::bench {

ProgramDriver::ProgramDriver(const std::string& program, int columns, int rows,
                             const std::string& term) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // Taken before the fork, so that times measured from started() include creating the process.
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        setenv("TERM", term.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent; 127 is the shell's status for a command that could not be run.
        _exit(127);
    }
}

ProgramDriver::~ProgramDriver() {
    // After wait() the pid may already belong to another process, so it is signalled only while
    // the child is uncollected. The waitpid keeps a killed child from staying behind as a zombie.
    if (!exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(master_);
}

void ProgramDriver::send(std::string_view keys) {
    while (!keys.empty()) {
        // The terminal may take only part of the keys; the loop goes on with the rest.
        const ssize_t n = write(master_, keys.data(), keys.size());
        if (n <= 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the program's terminal is gone");
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::size_t ProgramDriver::readFor(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) {
        return 0;
    }
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    // On Linux, reading the master fails once the child's side is closed, so 0 can mean an ended
    // program as well as silence.
    if (n <= 0) {
        return 0;
    }
    bytesRead_ += static_cast<std::size_t>(n);
    output_.append(buffer, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
}

bool ProgramDriver::readUntil(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The whole buffer is searched after every read, since the text may arrive split over two of
    // them.
    while (output_.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        readFor(left);
    }
    // What follows the text stays for the next call: finding "areas" in "xxareasyy" leaves "yy".
    output_.erase(0, output_.find(text) + text.size());
    return true;
}

std::size_t ProgramDriver::readUntilQuiet(std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::size_t total = 0;
    while (Clock::now() < deadline) {
        // Each piece that arrives starts the quiet period anew. The deadline is checked only
        // between reads, so a call can last about `timeout` plus `quiet`.
        const std::size_t n = readFor(quiet);
        if (n == 0) {
            break;
        }
        total += n;
    }
    output_.clear();
    return total;
}

ProgramDriver::Clock::time_point ProgramDriver::firstByte(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    poll(&fd, 1, static_cast<int>(timeout.count()));
    return Clock::now();
}

std::chrono::microseconds ProgramDriver::cpuTime() const {
    // schedstat counts nanoseconds on the processor, far finer than the ticks of stat.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    long long nanoseconds = 0;
    if (schedstat >> nanoseconds) {
        return std::chrono::microseconds(nanoseconds / 1000);
    }
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    // The text after the parenthesis begins with field 3, hence the start at 3; fields 14 and 15
    // are the user and system time in clock ticks.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stoll(field);
        }
    }
    // At 100 ticks a second, 7 ticks become 70,000 microseconds.
    return std::chrono::microseconds(ticks * 1000000 / sysconf(_SC_CLK_TCK));
}

int ProgramDriver::stop() {
    kill(pid_, SIGTERM);
    return wait();
}

int ProgramDriver::wait(long* peakKiB) {
    int status = 0;
    rusage usage{};
    // Keep reading, or the program could block on a full terminal while it ends.
    while (true) {
        // WNOHANG returns at once while the program still runs, which leaves room to read between
        // the checks.
        const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            break;
        }
        readFor(std::chrono::milliseconds(10));
    }
    exited_ = true;
    if (peakKiB != nullptr) {
        *peakKiB = usage.ru_maxrss;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // Death by a signal is reported as a shell does: SIGTERM, 15, gives 143.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace vorlask::bench
