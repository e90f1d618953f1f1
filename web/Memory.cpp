// The browser edition's allocator, in place of the C library's: smaller, which the page's
// first load is measured by. Every block is a power of two bytes from 16 up, its size class in
// a header before it; a freed block goes on its class's list and is handed out again first,
// and only a class with none free takes more of the heap. The program's allocations are the
// same small strings and vectors screen after screen, so the heap soon stops growing. Blocks
// come one after another from where the linker starts the heap, each a power of two bytes, so
// each one's contents start 8 bytes past a multiple of 16: the alignment the C library gives
// too. The memory has a fixed size.
#include <cstddef>
#include <cstdint>

// The heap's start, as the linker places it.
extern "C" unsigned char __heap_base;

namespace {

constexpr std::size_t kSmallest = 16;
constexpr std::size_t kHeader = 8;
// Up to half the 32-bit address space, more than the page's memory ever holds.
constexpr int kClasses = 27;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeBlocks[kClasses];
// Where the next new block starts; 0 until the first.
std::uintptr_t heapTop = 0;

constexpr std::uintptr_t kPageBytes = 65536;

std::size_t blockBytes(int sizeClass) { return kSmallest << sizeClass; }

// A new block from the heap's unused end, or nullptr when it is used up.
void* newBlock(std::size_t bytes) {
    if (heapTop == 0) {
        heapTop = (reinterpret_cast<std::uintptr_t>(&__heap_base) + kSmallest - 1) &
                  ~(std::uintptr_t{kSmallest} - 1);
    }
    const std::uintptr_t end = __builtin_wasm_memory_size(0) * kPageBytes;
    if (end - heapTop < bytes) {
        return nullptr;
    }
    void* block = reinterpret_cast<void*>(heapTop);
    heapTop += bytes;
    return block;
}

// The smallest class whose blocks hold this many bytes after the header, or kClasses.
int classFor(std::size_t bytes) {
    int sizeClass = 0;
    while (sizeClass < kClasses && blockBytes(sizeClass) - kHeader < bytes) {
        ++sizeClass;
    }
    return sizeClass;
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) {
    const int sizeClass = classFor(bytes);
    if (sizeClass == kClasses) {
        return nullptr;
    }
    void* block = freeBlocks[sizeClass];
    if (block != nullptr) {
        freeBlocks[sizeClass] = freeBlocks[sizeClass]->next;
    } else {
        block = newBlock(blockBytes(sizeClass));
        if (block == nullptr) {
            return nullptr;
        }
    }
    *static_cast<int*>(block) = sizeClass;
    return static_cast<char*>(block) + kHeader;
}

void free(void* contents) {
    if (contents == nullptr) {
        return;
    }
    void* block = static_cast<char*>(contents) - kHeader;
    const int sizeClass = *static_cast<int*>(block);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeBlocks[sizeClass];
    freeBlocks[sizeClass] = freed;
}
}
