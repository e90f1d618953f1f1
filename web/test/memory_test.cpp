// The browser edition's allocator (Memory.cpp) as the program uses it, run in node: blocks
// aligned as the C library's, never overlapping, freed ones given out again so that the heap
// stops growing, and a null pointer once the memory is used up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int failures = 0;

void expect(bool holds, const char* what, std::size_t bytes) {
    if (!holds) {
        std::printf("FAILED: %s (%zu bytes)\n", what, bytes);
        ++failures;
    }
}

// Sizes across the classes, at and around their edges (a block of 16 holds 8 after its
// header, one of 32 holds 24).
constexpr std::size_t kSizes[] = {0, 1, 7, 8, 9, 23, 24, 25, 100, 1000, 4088, 4089, 60000};

void alignedAndApart() {
    std::vector<unsigned char*> blocks;
    for (std::size_t bytes : kSizes) {
        auto* block = static_cast<unsigned char*>(std::malloc(bytes));
        expect(block != nullptr, "a block", bytes);
        expect(reinterpret_cast<std::uintptr_t>(block) % 16 == 8, "8 past a multiple of 16", bytes);
        std::memset(block, static_cast<int>(blocks.size() + 1), bytes);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        bool intact = true;
        for (std::size_t at = 0; at < kSizes[i]; ++at) {
            intact = intact && blocks[i][at] == i + 1;
        }
        expect(intact, "its bytes as written, whatever was written after", kSizes[i]);
    }
    for (unsigned char* block : blocks) {
        std::free(block);
    }
}

// The same allocations again after they were freed take no new memory.
void reused() {
    for (std::size_t bytes : kSizes) {
        void* first = std::malloc(bytes);
        std::free(first);
        void* again = std::malloc(bytes);
        expect(again == first, "the freed block given out again", bytes);
        void* other = std::malloc(bytes * 2 + 16);
        expect(other != first, "a larger size not given a smaller block", bytes);
        std::free(other);
        std::free(again);
    }
}

void usedUp() {
    expect(std::malloc(std::size_t{1} << 31) == nullptr, "nothing for more than memory holds",
           std::size_t{1} << 31);
    std::vector<void*> blocks;
    while (void* block = std::malloc(65536)) {
        blocks.push_back(block);
    }
    expect(!blocks.empty(), "the memory's blocks before it ran out", 65536);
    for (void* block : blocks) {
        std::free(block);
    }
    expect(std::malloc(65536) == blocks.back(), "a freed block after the memory ran out", 65536);
}

}  // namespace

int main() {
    alignedAndApart();
    reused();
    usedUp();
    if (failures > 0) {
        return 1;
    }
    std::puts("ok: the allocator");
    return 0;
}
