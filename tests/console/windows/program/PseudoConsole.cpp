/*
 * Runs a program in a pseudo console that the test process itself has joined, so that keys, mouse
 * events and screen cells go through the ordinary console calls. The constructor makes the pipes
 * and the console, starts a holder process in it and attaches the test through that process; the
 * other methods depend on that attachment. start() then launches the program, press(), mouse() and
 * type() queue input for it, and read() and waitUntil() look at what it shows. The destructor
 * takes this down in an order that lets the draining thread finish.
 */
#include "tests/console/windows/program/PseudoConsole.h"

#include <stdexcept>

namespace vorlask::testing {

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed, error " +
                                 std::to_string(GetLastError()));
    }
}

// Wine gives a Windows program the Unix file system as drive Z:.
std::wstring windowsPath(const std::string& path) {
    // Only an absolute path gets the drive: "/tmp/a" becomes "Z:\tmp\a", while "tmp/a" stays
    // relative as "tmp\a".
    std::wstring result = path.starts_with("/") ? L"Z:" : L"";
    for (const char c : path) {
        result += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    }
    return result;
}

// CONIN$ and CONOUT$ name the console the process is attached to at the time of the call, and
// CONOUT$ its active screen buffer. Opening them anew for each operation therefore follows a
// program that switches to another buffer.
HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// A handle that is closed when it goes.
struct Opened {
    explicit Opened(const wchar_t* name) : handle(openConsole(name)) {
        // A throw here leaves the object unconstructed, so the destructor does not run on an
        // invalid handle.
        check(handle != INVALID_HANDLE_VALUE, "opening the console");
    }
    ~Opened() { CloseHandle(handle); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    HANDLE handle;
};

// A Ctrl-C typed into the console goes to every program attached to it: this one stays.
BOOL WINAPI ignoreControl(DWORD) { return TRUE; }

PROCESS_INFORMATION startProcess(const std::wstring& program, const STARTUPINFOW& startup,
                                 DWORD flags, const std::wstring& arguments = {}) {
    // The quotes keep a path with spaces together as the program's first argument. The arguments
    // follow unquoted, exactly as given, so any quoting inside them is up to the caller.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, hence the modifiable string. The caller owns
    // both the process and the thread handle that come back.
    check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                         nullptr, nullptr, const_cast<STARTUPINFOW*>(&startup), &process) != FALSE,
          "CreateProcessW");
    return process;
}

INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t character, DWORD controlKeys) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    key.bKeyDown = down ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtualKey;
    key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = controlKeys;
    return record;
}

}  // namespace

PseudoConsole::PseudoConsole(short columns, short rows) {
    HANDLE consoleInput = INVALID_HANDLE_VALUE;
    HANDLE consoleOutput = INVALID_HANDLE_VALUE;
    check(CreatePipe(&consoleInput, &input_, nullptr, 0) != FALSE, "CreatePipe");
    check(CreatePipe(&output_, &consoleOutput, nullptr, 0) != FALSE, "CreatePipe");
    check(SUCCEEDED(
              CreatePseudoConsole(COORD{columns, rows}, consoleInput, consoleOutput, 0, &console_)),
          "CreatePseudoConsole");
    // The console keeps its own duplicates of these two ends. With this copy of the write end
    // gone, the draining ReadFile fails once the console closes, which is what ends the thread.
    CloseHandle(consoleInput);
    CloseHandle(consoleOutput);
    // What the console sends to show must be taken, or it stops once the pipe is full.
    drain_ = std::thread([this] {
        char bytes[4096];
        DWORD got = 0;
        while (ReadFile(output_, bytes, sizeof bytes, &got, nullptr) != FALSE && got > 0) {
        }
    });

    SIZE_T size = 0;
    // This first call is meant to fail: it only reports how many bytes a list of one attribute
    // takes. The second call builds the list in that storage, which must outlive it.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    check(InitializeProcThreadAttributeList(list, 1, 0, &size) != FALSE, "attribute list");
    check(UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_,
                                    sizeof console_, nullptr, nullptr) != FALSE,
          "UpdateProcThreadAttribute");
    STARTUPINFOEXW startup{};
    // The size of the extended structure, together with EXTENDED_STARTUPINFO_PRESENT, tells
    // CreateProcessW that the attribute list follows the plain startup fields.
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = list;
    holder_ = startProcess(windowsPath(VORLASK_CONSOLE_HOLDER), startup.StartupInfo,
                           EXTENDED_STARTUPINFO_PRESENT);
    DeleteProcThreadAttributeList(list);

    // A process can be attached to one console at a time, so AttachConsole would fail if the test
    // still had its own.
    FreeConsole();
    // The holder may not have its console yet; on a loaded machine its start takes seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool attached = false;
    while (!attached && std::chrono::steady_clock::now() < end) {
        attached = AttachConsole(holder_.dwProcessId) != FALSE;
        if (!attached) {
            Sleep(10);
        }
    }
    check(attached, "AttachConsole");
    SetConsoleCtrlHandler(ignoreControl, TRUE);
}

PseudoConsole::~PseudoConsole() {
    // The program goes before the holder. A null handle means that process was not started, as
    // when start() was not called.
    for (PROCESS_INFORMATION* process : {&program_, &holder_}) {
        if (process->hProcess != nullptr) {
            TerminateProcess(process->hProcess, 1);
            WaitForSingleObject(process->hProcess, 5000);
            CloseHandle(process->hProcess);
            CloseHandle(process->hThread);
        }
    }
    SetConsoleCtrlHandler(ignoreControl, FALSE);
    FreeConsole();
    // The draining thread must still be reading here, because the console may send a last output
    // while it closes. Closing it also ends the thread's ReadFile, so the join comes after, and
    // output_ is closed only when nothing reads from it.
    ClosePseudoConsole(console_);
    CloseHandle(input_);
    if (drain_.joinable()) {
        drain_.join();
    }
    CloseHandle(output_);
}

void PseudoConsole::write(const std::wstring& text, WORD attributes, SHORT row, SHORT column) {
    const Opened buffer(L"CONOUT$");
    DWORD written = 0;
    // This call puts characters straight into cells, without touching their colours or the cursor,
    // so both are set separately below. "abc" at column 2 fills columns 2 to 4 and leaves the
    // cursor at 5.
    WriteConsoleOutputCharacterW(buffer.handle, text.c_str(), static_cast<DWORD>(text.size()),
                                 COORD{column, row}, &written);
    FillConsoleOutputAttribute(buffer.handle, attributes, static_cast<DWORD>(text.size()),
                               COORD{column, row}, &written);
    SetConsoleCursorPosition(buffer.handle, COORD{static_cast<SHORT>(column + text.size()), row});
}

void PseudoConsole::setTitle(const std::wstring& title) { SetConsoleTitleW(title.c_str()); }

std::wstring PseudoConsole::title() const {
    std::wstring title(1024, L'\0');
    // The call returns the number of characters in the title, and the string is cut to that
    // length.
    title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
    return title;
}

DWORD PseudoConsole::inputMode() const {
    const Opened input(L"CONIN$");
    DWORD mode = 0;
    GetConsoleMode(input.handle, &mode);
    return mode;
}

CONSOLE_SCREEN_BUFFER_INFO PseudoConsole::bufferInfo() const {
    const Opened buffer(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    check(GetConsoleScreenBufferInfo(buffer.handle, &info) != FALSE, "reading the buffer");
    return info;
}

void PseudoConsole::start(const std::string& program, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With no creation flags the program inherits the console the test is attached to, so it needs
    // no attribute list as the holder did.
    program_ = startProcess(windowsPath(program), startup, 0, arguments);
}

std::optional<DWORD> PseudoConsole::waitForExit(std::chrono::milliseconds limit) {
    // On a timeout the program keeps running and its handle stays open, so the wait can be
    // repeated.
    if (WaitForSingleObject(program_.hProcess, static_cast<DWORD>(limit.count())) !=
        WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD status = 0;
    GetExitCodeProcess(program_.hProcess, &status);
    return status;
}

void PseudoConsole::press(WORD virtualKey, wchar_t character, DWORD controlKeys) {
    const Opened input(L"CONIN$");
    // Both halves of the keystroke go in one call, which keeps them together in the input queue.
    const INPUT_RECORD records[] = {keyRecord(true, virtualKey, character, controlKeys),
                                    keyRecord(false, virtualKey, character, controlKeys)};
    DWORD written = 0;
    check(WriteConsoleInputW(input.handle, records, 2, &written) != FALSE && written == 2,
          "WriteConsoleInputW");
}

void PseudoConsole::mouse(SHORT row, SHORT column, DWORD buttons, DWORD flags) {
    const Opened input(L"CONIN$");
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    // COORD takes the column first, the reverse of this method's parameters.
    record.Event.MouseEvent.dwMousePosition = COORD{column, row};
    record.Event.MouseEvent.dwButtonState = buttons;
    record.Event.MouseEvent.dwEventFlags = flags;
    DWORD written = 0;
    check(WriteConsoleInputW(input.handle, &record, 1, &written) != FALSE && written == 1,
          "WriteConsoleInputW");
}

void PseudoConsole::click(SHORT row, SHORT column) {
    mouse(row, column, FROM_LEFT_1ST_BUTTON_PRESSED);
    // No buttons down and no flags, right after a press, is how a release is reported.
    mouse(row, column, 0);
}

void PseudoConsole::type(const std::wstring& keys) {
    for (const wchar_t key : keys) {
        const bool letter = (key >= L'a' && key <= L'z') || (key >= L'A' && key <= L'Z');
        // Windows numbers letter keys by their capitals and digit keys by their digits. 'a' and
        // 'A' thus both give virtual key 0x41 and differ in the character and in the Shift state.
        const WORD virtualKey = letter ? static_cast<WORD>(towupper(key)) : static_cast<WORD>(key);
        press(virtualKey, key, key >= L'A' && key <= L'Z' ? SHIFT_PRESSED : 0);
    }
}

bool PseudoConsole::inputTaken() const {
    const Opened input(L"CONIN$");
    // Starting from 1 makes a failed query count as input still waiting.
    DWORD waiting = 1;
    GetNumberOfConsoleInputEvents(input.handle, &waiting);
    return waiting == 0;
}

std::wstring PseudoConsole::Cells::text(int row, int column, int count) const {
    std::wstring result;
    // Stops at the right edge instead of running into the next row: on 80 columns, 5 characters
    // from column 78 give 2.
    for (int i = 0; i < count && column + i < columns; ++i) {
        result += at(row, column + i).Char.UnicodeChar;
    }
    return result;
}

PseudoConsole::Cells PseudoConsole::read() const {
    const Opened buffer(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    check(GetConsoleScreenBufferInfo(buffer.handle, &info) != FALSE, "reading the buffer");
    Cells cells;
    // The window's edges are inclusive: a top of 0 and a bottom of 24 make 25 rows.
    cells.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    cells.columns = info.srWindow.Right - info.srWindow.Left + 1;
    cells.cells.resize(static_cast<std::size_t>(cells.rows * cells.columns));
    // ReadConsoleOutputW overwrites its region with the part it read, so it gets a copy. The cells
    // arrive row by row, the layout that Cells::at() indexes.
    SMALL_RECT region = info.srWindow;
    check(
        ReadConsoleOutputW(buffer.handle, cells.cells.data(),
                           COORD{static_cast<SHORT>(cells.columns), static_cast<SHORT>(cells.rows)},
                           COORD{0, 0}, &region) != FALSE,
        "ReadConsoleOutputW");
    return cells;
}

bool PseudoConsole::waitUntil(const std::function<bool(const Cells&)>& condition,
                              std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The condition is tried before the clock is checked, so even a limit of zero gets one
        // look at the console.
        if (condition(read())) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        // The next look, not a guess at how long the game takes.
        Sleep(10);
    }
}

}  // namespace vorlask::testing
