#pragma once

namespace vorlask {

class Screen;

// Shows the in-memory screen somewhere real. Called only when the game is about to wait.
class Display {
public:
    virtual ~Display() = default;
    virtual void present(const Screen& screen) = 0;
};

class NoDisplay final : public Display {
public:
    void present(const Screen&) override {}
};

}  // namespace vorlask
