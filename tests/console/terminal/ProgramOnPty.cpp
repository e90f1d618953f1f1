/*
 * Drives programs on pseudo-terminals and judges them by the output collected from them. Each step
 * marks where the output stood, types its keys and looks for the text beyond that mark. Failures
 * are recorded without stopping the calling test, so callers have to act on the returned false or
 * -1 themselves.
 */
#include "tests/console/terminal/ProgramOnPty.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace vorlask::testing {

namespace {

const std::string kLeaveAlternateScreen = "\x1b[?1049l";
const std::string kEnterAlternateScreen = "\x1b[?1049h";
const std::string kShowCursor = "\x1b[?25h";
const std::string kHideCursor = "\x1b[?25l";
const std::string kMouseReportsOn = "\x1b[?1000h";
const std::string kMouseReportsOff = "\x1b[?1000l";

}  // namespace

void expectHandedBack(PtyProcess& process, const termios& before) {
    const termios after = process.pty().modes();
    EXPECT_TRUE(sameModes(after, before)) << "line modes not restored";
    // Equality alone would also pass if `before` had been taken with these modes off.
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    const std::string& output = process.pty().output();
    // npos is the largest size_t, so a missing sequence would pass the greater-than check below
    // without this one. That check also fails if the alternate screen was never entered.
    EXPECT_NE(output.rfind(kLeaveAlternateScreen), std::string::npos);
    EXPECT_GT(output.rfind(kLeaveAlternateScreen), output.rfind(kEnterAlternateScreen));
    EXPECT_NE(output.rfind(kShowCursor), std::string::npos);
    EXPECT_GT(output.rfind(kShowCursor), output.rfind(kHideCursor));
    // The mouse's reports, if they were ever on, are off again.
    const std::size_t mouseOn = output.rfind(kMouseReportsOn);
    // Unlike the screen and cursor, the mouse may never have been switched on, and that passes.
    if (mouseOn != std::string::npos) {
        const std::size_t mouseOff = output.rfind(kMouseReportsOff);
        EXPECT_TRUE(mouseOff != std::string::npos && mouseOff > mouseOn) << "mouse reports left on";
    }
}

bool playSteps(const std::vector<PtyProcess*>& programs, const std::vector<Step>& steps,
               std::chrono::milliseconds timeoutOfEach) {
    for (const Step& step : steps) {
        std::vector<std::size_t> from;
        for (PtyProcess* program : programs) {
            // Marked before typing, so an earlier showing of the same text does not count and a
            // quick answer is not missed.
            from.push_back(program->pty().output().size());
            program->pty().type(step.keys);
        }
        const bool shown = waitForAll(
            programs,
            [&] {
                for (std::size_t i = 0; i < programs.size(); ++i) {
                    // Searching again from the mark finds text that arrived in several reads. An
                    // empty text matches at once.
                    if (programs[i]->pty().output().find(step.shown, from[i]) ==
                        std::string::npos) {
                        return false;
                    }
                }
                return true;
            },
            timeoutOfEach);
        if (!shown) {
            ADD_FAILURE() << "not shown after " << ::testing::PrintToString(step.keys) << ": "
                          << step.shown;
            return false;
        }
    }
    return true;
}

int exitStatusWithin(PtyProcess& process, std::chrono::milliseconds within) {
    const auto status = process.waitForExit(within);
    if (!status) {
        ADD_FAILURE() << "still running";
        return -1;
    }
    // WEXITSTATUS has meaning only after a normal exit; its range of 0 to 255 keeps -1 distinct.
    if (!WIFEXITED(*status)) {
        ADD_FAILURE() << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        return -1;
    }
    return WEXITSTATUS(*status);
}

}  // namespace vorlask::testing
