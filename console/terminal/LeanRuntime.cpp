// Built without exceptions and run-time type information (VORLASK_LEAN_RUNTIME), the terminal
// edition takes from the C++ runtime only what is defined here, so it loads no shared C++
// runtime at all: its relocations and pages were a third of the game's start and memory.
// Allocation is the C library's. The standard library's failure paths (out of memory, a length
// beyond its limits) end the program as the library itself does when it is built without
// exceptions; abort's signal hands the terminal back first.
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    std::abort();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
}  // namespace std

// A call of a pure virtual function, which only a fault of the program makes.
extern "C" void __cxa_pure_virtual() { std::abort(); }
