// Drives DiscMenu.exe as a user does, from a test program in the same Wine session: builds a
// disc folder, starts the program, finds its pages by caption, clicks with real mouse input,
// moves and closes pages, and reads what the recorder stand-ins logged.
#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

inline constexpr wchar_t kCaptionPrefix[] = L"ZYR K4471 VizuzozUvir CD - ";
std::wstring PageCaption(const wchar_t* title);  // kCaptionPrefix + title
// A caption for test messages: LF shown as "|", other characters outside ASCII as \uXXXX.
std::string Printable(const std::wstring& text);

// Polls every few milliseconds until done() is true or the time is up; returns done().
bool WaitUntil(const std::function<bool()>& done, Millis timeout = 20s);

// Where a disc folder lies.
enum class Place {
    Plain,      // a temporary folder
    Spaces,     // a folder whose path holds spaces
    NonAnsi,    // a folder whose path holds characters outside the ANSI code page
    DriveRoot,  // the root of drive E:, mapped onto a folder of the test prefix
    LongPath,   // a folder whose path is longer than MAX_PATH
};
const char* PlaceName(Place place);

// A disc folder: DiscMenu.exe beside the disc's documents (small stand-in files), the two driver
// folders with recorder copies named DPInst.exe and DPInst64.exe, and the folders PCBDesignFiles
// and Firmware. Everything it made is removed when it goes.
class Disc {
public:
    explicit Disc(Place place);
    ~Disc();
    Disc(const Disc&) = delete;
    Disc& operator=(const Disc&) = delete;

    // The program folder as the program names it: ends in a backslash ("E:\" at a drive root).
    const std::wstring& Folder() const { return folder_; }
    std::wstring Exe() const { return folder_ + L"DiscMenu.exe"; }
    // The log that every recorder started for this disc appends to (outside the disc).
    const std::wstring& Log() const { return log_; }

private:
    std::wstring scratch_;  // removed at the end (empty for the drive root)
    std::wstring folder_;
    std::wstring log_;
};

// One line of the recorder log: which program ran and its whole command line.
struct Recorded {
    std::wstring program;
    std::wstring commandLine;
};
std::vector<Recorded> ReadLog(const std::wstring& path);

// A running DiscMenu.exe. Ended (TerminateProcess) if it is still running when the object goes.
class Process {
public:
    // Starts the disc's program with RECORDER_LOG naming the disc's log, from a current folder
    // that is not the program folder.
    explicit Process(const Disc& disc);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD StartError() const { return startError_; }  // GetLastError of a failed start
    DWORD Id() const { return info_.dwProcessId; }
    // The exit code once the process has ended within the timeout.
    std::optional<DWORD> WaitExit(Millis timeout = 20s) const;

private:
    PROCESS_INFORMATION info_{};
    DWORD startError_ = 0;
};

// Visible top-level windows of a process, and their captions (wide, exact).
std::vector<HWND> VisibleWindows(DWORD processId);
std::wstring Text(HWND window);
// The visible top-level window of the process with exactly this caption, or nullptr.
HWND WaitForPage(const Process& process, const std::wstring& caption, Millis timeout = 20s);
// A page window other than `old` with this caption (the page shown again as a new window).
HWND WaitForNewPage(const Process& process, const std::wstring& caption, HWND old, Millis timeout = 20s);

// A visible top-level window with this caption that another process shows (a program that the
// menu started, say), or nullptr.
HWND WaitForOtherWindow(const Process& process, const std::wstring& caption, Millis timeout = 20s);
// Closes a window of another program and makes sure that program ends: it was started for the
// test, and must not outlive it.
void CloseProgramOf(HWND window);

// The child window of that class (at any depth) whose text is exactly `text`, or nullptr.
HWND Child(HWND parent, const wchar_t* className, const std::wstring& text);
// The child button of the page (at any depth) whose text is exactly `caption`, or nullptr.
HWND Button(HWND page, const std::wstring& caption);

// Clicks through pages: each step clicks a button and waits for the page it opens. Returns the
// last page, or nullptr when a button or a page was missing.
using Path = std::vector<std::pair<std::wstring, std::wstring>>;  // button, caption of the page it opens
HWND GoThrough(const Process& process, HWND page, const Path& path);

RECT WindowRect(HWND window);
SIZE ClientSize(HWND window);

// The menu running on a new disc, at the page that `path` leads to from the main menu (nullptr
// when a button or a page was missing), and where that page stands.
struct Visit {
    Visit(Place place, const Path& path);
    Disc disc;
    Process process;
    HWND page;
    RECT where;
};

// Brings the page to the foreground and clicks the middle of the control with real mouse input
// (SendInput: move, then left down and up once the pointer is on the control). False when the
// middle is off the screen or the control is not what the pointer is on.
bool Click(HWND control);
// Brings the page to the foreground and presses and releases a key with real keyboard input,
// with Shift held when `shift`.
void PressKey(HWND page, WORD key, bool shift = false);
// Moves the page's outer top-left corner to x, y, as the end of a drag by the user would.
void Move(HWND page, int x, int y);
// The system's close command (what Alt+F4 or the taskbar's Close send).
void SystemClose(HWND page);
// The window that has the keyboard focus in the page's thread.
HWND Focus(HWND page);

// Saves what the screen shows of the window as a 24-bit BMP named `name`.bmp in the folder that
// %E2E_SCREENSHOTS% names (nothing when it is not set). Returns the pixels, top row first,
// 0x00RRGGBB, for checks on the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
Picture Screenshot(HWND window, const std::wstring& name, bool clientOnly = false);

// Watches a process in the background: the most top-level windows it showed at one time, and
// the captions of the windows it showed, in order of appearance.
class WindowWatch {
public:
    explicit WindowWatch(DWORD processId);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    size_t MostAtOnce() const { return most_; }
    std::vector<std::wstring> Shown() const;

private:
    void Run();

    DWORD processId_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> most_{0};
    std::atomic<size_t> passes_{0};
    mutable std::mutex mutex_;
    std::vector<std::wstring> shown_;
    std::vector<HWND> seen_;
    std::thread thread_;
};

// Sets the display's DPI in the prefix's registry for the programs started while it lives
// (Wine reads it when a process starts), and puts the old values back when it goes.
class DisplayDpi {
public:
    explicit DisplayDpi(DWORD dpi);
    ~DisplayDpi();
    DisplayDpi(const DisplayDpi&) = delete;
    DisplayDpi& operator=(const DisplayDpi&) = delete;

private:
    struct Saved {
        HKEY root;
        const wchar_t* key;
        const wchar_t* value;
        std::optional<DWORD> old;
    };
    std::vector<Saved> saved_;
};

}  // namespace e2e
