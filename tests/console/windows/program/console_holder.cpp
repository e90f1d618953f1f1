#include <windows.h>

// Keeps a pseudo console alive, and reads nothing from it, while a test attaches to it.
int main() {
    Sleep(INFINITE);
    return 0;
}
