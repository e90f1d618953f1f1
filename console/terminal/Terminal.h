#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/CellWindow.h"
#include "console/terminal/TerminalInput.h"

namespace vorlask {

class CursesPresenter;

// The player's terminal with the game drawn on it: the presenter writes the window of cells,
// again after a resize or a stop; the keys are the terminal's input.
class Terminal final : public TerminalInput {
public:
    // The real terminal on standard input/output. Returns nullptr and sets `error` to one clear
    // line when standard input or output is not a terminal, or TERM is unknown. With `mouse`, a
    // press of the mouse's button on the game is read among the keys where the terminal has a
    // mouse, whose reports are on while the game has the terminal.
    static std::unique_ptr<Terminal> open(std::string& error, bool mouse = false);
    // A terminal on the given descriptors (e.g. a pseudo-terminal) with the given TERM.
    static std::unique_ptr<Terminal> openOn(int inputFd, int outputFd, const std::string& term,
                                            std::string& error, bool mouse = false);
    ~Terminal() override;  // hands the terminal back exactly as it was

    // Keeps a reference to the screen, to draw it again after a resize or a suspend.
    void present(const Screen& screen) override;
    // The screen says it all.
    void say(const Utterance& utterance) override { static_cast<void>(utterance); }

private:
    Terminal(int inputFd, int outputFd);
    bool start(const std::string& term, bool mouse, std::string& error);

    void writeWithNextFrame(std::string_view bytes) override;
    void writeHeldOutput() override;
    void handOver() override;
    void takeBack() override { takeSize(); }
    // If curses cannot hand the terminal back within a short time, it is done without it.
    void handBackAtEnd(int status) override;
    std::optional<PointerPress> pressAt(int row, int column) const override;
    void noteResize() override;
    std::optional<TimePoint> lookAgainAt() const override { return resizeDue_; }
    void lookAgain() override { takeSizeIfChanged(); }

    struct Size {
        int rows;
        int columns;
        friend bool operator==(const Size&, const Size&) = default;
    };
    // The terminal's size, as much of it as is used.
    std::optional<Size> windowSize() const;
    void takeSize();
    void takeSizeIfChanged();

    std::unique_ptr<CursesPresenter> presenter_;
    std::unique_ptr<CellWindow> window_;
    const Screen* lastScreen_ = nullptr;
    std::optional<TimePoint> lastResize_;
    // When the size is looked at again, after resizes that came in a burst.
    std::optional<TimePoint> resizeDue_;
    std::optional<Size> takenSize_;
};

}  // namespace vorlask
