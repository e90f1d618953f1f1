#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Xoshiro128.h"
#include "game/Game.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"

// Live heap bytes of this test program, to show that game after game uses no more memory.
namespace {
std::atomic<long long> liveBytes{0};
}

void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *block = size;
    liveBytes += static_cast<long long>(size);
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    liveBytes -= static_cast<long long>(*block);
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace vorlask {
namespace {

TEST(RepeatedGames, AThousandGamesInARowUseNoMoreStackOrMemoryThanOne) {
    constexpr int kGames = 1000;
    // The real generator: the test doubles remember what they saw, which would grow.
    Screen screen;
    testing::ScriptedKeyboard keyboard(screen);
    testing::FakeClock clock;
    Xoshiro128 random;
    NoDisplay display;
    Console console(screen, keyboard, clock, random, display);
    GameState state;
    Game game{state, console};
    // One game's keys, handed out one at a time so the script itself holds no memory.
    std::vector<std::string> oneGame{"p"};
    for (char letter = 'a'; letter <= 'o'; ++letter) {
        oneGame.emplace_back(1, letter);
    }
    oneGame.emplace_back(" ");  // the final screen's key
    std::size_t keysGiven = 0;

    // At the first hold selection of each game: how deep the stack is and what the heap holds.
    std::uintptr_t firstDepth = 0;
    std::uintptr_t deepest = 0;
    long long firstBytes = 0;
    long long mostBytes = 0;
    int games = 0;
    keyboard.onRead([&] {
        if (state.turnsPlayed == 0 && state.rollNumber == 1) {
            volatile char marker = 0;
            const auto depth = reinterpret_cast<std::uintptr_t>(&marker);
            if (games++ == 0) {
                firstDepth = deepest = depth;
                firstBytes = mostBytes = liveBytes.load();
            }
            deepest = std::min(deepest, depth);
            mostBytes = std::max(mostBytes, liveBytes.load());
        }
        if (keysGiven < kGames * oneGame.size()) {
            keyboard.add(oneGame[keysGiven++ % oneGame.size()]);
        } else {
            keyboard.add("q");
        }
    });
    game.run();

    EXPECT_EQ(games, kGames);
    EXPECT_EQ(state.turnsPlayed, 0);
    EXPECT_EQ(deepest, firstDepth) << "the stack grew by " << firstDepth - deepest << " bytes";
    EXPECT_EQ(mostBytes, firstBytes) << "the heap grew by " << mostBytes - firstBytes << " bytes";
}

}  // namespace
}  // namespace vorlask
