#pragma once

#include <memory>
#include <string>

#include "console/PlainLines.h"
#include "console/windows/ConsoleInput.h"

namespace vorlask {

// The Windows console with the game told in lines rather than drawn: what the game says is
// written as plain lines into the player's own buffer, whose colours stay as they are.
class LineConsole final : public ConsoleInput {
public:
    // The console of the process; nullptr, with one clear line in error, when it has none.
    static std::unique_ptr<LineConsole> open(std::string& error);
    ~LineConsole() override;  // hands the console back

    // The words say it all.
    void present(const Screen& screen) override { static_cast<void>(screen); }
    void say(const Utterance& utterance) override;

private:
    LineConsole();
    bool prepare(int columns, int rows, std::string& error) override;
    void show() override {}
    void handOver() override;
    // Called with the lock held.
    void writeLines(const std::string& text);

    PlainLines lines_;
};

}  // namespace vorlask
