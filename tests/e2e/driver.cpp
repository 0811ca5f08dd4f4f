/*
 * Provides the end-to-end helpers. Disc lays out a folder holding a copy of the program, small
 * document files and recorder copies under installer names. Process starts the program there with
 * RECORDER_LOG naming the log that ReadLog parses. The window helpers poll EnumWindows until a
 * caption matches exactly, and Click, PressKey, Move and SystemClose act on the result through
 * SendInput, SetWindowPos or posted messages. File calls go through Long so that paths beyond
 * MAX_PATH work.
 */
#include "tests/e2e/driver.h"

#include "tests/e2e/captions.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace e2e {
namespace {

// Paths from the build, with the Wine drive that maps the Unix root (Z:/...).
std::wstring BuildPath(const wchar_t* path) {
    std::wstring p = path;
    std::replace(p.begin(), p.end(), L'/', L'\\');
    return p;
}

std::wstring DiscMenuExe() { return BuildPath(DISCMENU_EXE); }
std::wstring RecorderExe() { return BuildPath(RECORDER_EXE); }

// The \\?\ form lets every file call take paths longer than MAX_PATH.
std::wstring Long(const std::wstring& path) {
    return path.rfind(L"\\\\?\\", 0) == 0 ? path : L"\\\\?\\" + path;
}

bool MakeFolders(const std::wstring& folder) {
    // Each level in turn; existing ones are fine.
    for (size_t at = folder.find(L'\\', 3); ; at = folder.find(L'\\', at + 1)) {
        const std::wstring part = folder.substr(0, at);
        // An existing level counts as success. Any other failure returns false at once.
        if (!CreateDirectoryW(Long(part).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        if (at == std::wstring::npos || at + 1 == folder.size()) return true;
    }
}

bool WriteSmallFile(const std::wstring& path, const std::string& contents) {
    HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as failure.
    return ok && written == contents.size();
}

// Removes what the folder holds; the folder itself too unless keepFolder.
void RemoveTree(const std::wstring& folder, bool keepFolder = false) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Long(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // continue in a do-while jumps to the FindNextFileW test, so skipping . and .. still
            // advances.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW fails on read-only files, so the attribute is cleared first.
                // Failures are not reported.
                SetFileAttributesW(Long(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(Long(path).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // keepFolder lets the E: drive root be emptied without removing the root itself.
    if (!keepFolder) RemoveDirectoryW(Long(folder).c_str());
}

std::wstring TempFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring temp(buffer, length);
    // GetTempPathW ends its result with a backslash. Dropping it lets callers append "\name"
    // without a doubled separator.
    if (!temp.empty() && temp.back() == L'\\') temp.pop_back();
    return temp;
}

std::wstring Utf16(const std::string& s) {
    // Empty input returns early because the conversion rejects a zero length. The first call only
    // measures the result, and the second fills a string of exactly that size.
    if (s.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), size);
    return out;
}

// The documents of the disc, as small stand-ins.
const wchar_t* const kDocuments[] = {
    L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_MSP430.pdf",
    L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_STELLARIS.pdf",
    L"Documentation\\VizuzozUvirRegulatoryGuide\\VizuzozUvirRegulatoryGuide.pdf",
    L"Documentation\\VizuzozUvirUsersManual\\VizuzozUvirUsersManual.pdf",
    L"Documentation\\ZYRModuleUsersManual\\K4471T09j UsersManual.pdf",
    L"Documentation\\ZYRModuleUsersManual\\K4471S09j UsersManual.pdf",
    L"Documentation\\SoftwareLicenseAgreement.pdf",
    L"Documentation\\ReleaseNotes.txt",
    L"PCBDesignFiles\\README.txt",
    L"Firmware\\README.txt",
};
// The trailing backslash lets folder_ + folder + installer name join directly.
const wchar_t* const kDriverFolders[] = {L"Drivers\\MSP430ApplicationUART\\", L"Drivers\\StellarisICDI\\"};

}  // namespace

// kCaptionPrefix is constexpr, so the inline captions in captions.h can call this during static
// initialization without depending on another global being ready.
std::wstring PageCaption(const wchar_t* title) { return std::wstring(kCaptionPrefix) + title; }

std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\n') {
            out += '|';
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

// done() runs before the deadline is checked, so it is called at least once even with a zero
// timeout. A false result means its last call returned false.
bool WaitUntil(const std::function<bool()>& done, Millis timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(10);
    }
}

const char* PlaceName(Place place) {
    switch (place) {
    case Place::Plain: return "plain folder";
    case Place::Spaces: return "folder with spaces";
    case Place::NonAnsi: return "folder with non-ANSI characters";
    case Place::DriveRoot: return "drive root E:\\";
    case Place::LongPath: return "folder longer than MAX_PATH";
    }
    return "?";
}

Disc::Disc(Place place) {
    // The counter keeps the discs of one test process apart, and the process id keeps concurrent
    // test processes apart, giving folders ending in -1, then -2.
    static int counter = 0;
    scratch_ = TempFolder() + L"\\discmenu-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++counter);
    MakeFolders(scratch_);
    // The log sits in the scratch folder, outside the disc folder, even for DriveRoot.
    log_ = scratch_ + L"\\recorder.log";
    switch (place) {
    case Place::Plain: folder_ = scratch_ + L"\\Disc\\"; break;
    case Place::Spaces: folder_ = scratch_ + L"\\My Product CD\\Disc Menu\\"; break;
    case Place::NonAnsi: folder_ = scratch_ + L"\\\u0414\u0438\u0441\u043a \u8a66\u9a13\\"; break;
    case Place::DriveRoot:
        folder_ = L"E:\\";
        // E: is emptied first so nothing left from an earlier run is on the disc.
        RemoveTree(L"E:", true);
        break;
    case Place::LongPath:
        folder_ = scratch_ + L"\\";
        while (folder_.size() <= MAX_PATH) folder_ += L"a-folder-name-that-makes-the-path-long-0123456789\\";
        break;
    }
    MakeFolders(folder_);
    CopyFileW(Long(DiscMenuExe()).c_str(), Long(Exe()).c_str(), FALSE);
    for (const wchar_t* document : kDocuments) {
        const std::wstring path = folder_ + document;
        MakeFolders(path.substr(0, path.find_last_of(L'\\')));
        WriteSmallFile(path, "stand-in document\r\n");
    }
    for (const wchar_t* drivers : kDriverFolders) {
        MakeFolders(folder_ + drivers);
        for (const wchar_t* installer : {L"DPInst.exe", L"DPInst64.exe"}) {
            CopyFileW(Long(RecorderExe()).c_str(), Long(folder_ + drivers + installer).c_str(), FALSE);
        }
    }
}

Disc::~Disc() {
    // The scratch folder goes whole, log included. A Process running from this disc must therefore
    // end before this destructor runs.
    if (folder_ == L"E:\\") RemoveTree(L"E:", true);
    RemoveTree(scratch_);
}

std::vector<Recorded> ReadLog(const std::wstring& path) {
    std::vector<Recorded> lines;
    // The share flags let the log be opened while other handles hold it. A log that cannot be
    // opened gives an empty list.
    HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lines;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    std::istringstream in(bytes);
    std::string line;
    // A line without a tab is skipped, and only the first tab splits. For example, "p\t/a\tb"
    // gives p and "/a\tb", each decoded from UTF-8.
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        lines.push_back({Utf16(line.substr(0, tab)), Utf16(line.substr(tab + 1))});
    }
    return lines;
}

Process::Process(const Disc& disc) {
    // Set in this process's own environment, which the child inherits because the environment
    // argument is null. The value stays set until the next Process overwrites it.
    SetEnvironmentVariableW(L"RECORDER_LOG", disc.Log().c_str());
    const std::wstring exe = disc.Exe();
    // The quotes keep a path with spaces as one argument. CreateProcessW may write into the
    // command line, so it must be a mutable string.
    std::wstring commandLine = L"\"" + exe + L"\"";
    // The current folder is deliberately not the program folder.
    const std::wstring current = TempFolder();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(),
                        &startup, &info_)) {
        // Zeroing info_ makes Started false and turns the destructor and WaitExit into no-ops.
        startError_ = GetLastError();
        info_ = PROCESS_INFORMATION{};
        return;
    }
    CloseHandle(info_.hThread);
    info_.hThread = nullptr;
    // The result is ignored, so callers still poll for the page.
    WaitForInputIdle(info_.hProcess, 10000);
}

Process::~Process() {
    if (info_.hProcess == nullptr) return;
    // A zero wait tells whether the process still runs. The 5 s wait lets it end before Disc
    // deletes its files.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 255);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
}

std::optional<DWORD> Process::WaitExit(Millis timeout) const {
    if (info_.hProcess == nullptr) return std::nullopt;
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

namespace {

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

// Visible top-level windows of one process, or of all when processId is 0.
BOOL CALLBACK AddVisibleWindow(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search.processId == 0 || owner == search.processId) && IsWindowVisible(window)) {
        search.found.push_back(window);
    }
    return TRUE;
}

struct ChildSearch {
    const wchar_t* className;
    // A reference, so the caller's string must outlive the synchronous EnumChildWindows call.
    const std::wstring& text;
    HWND found;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<ChildSearch*>(param);
    wchar_t className[64];
    GetClassNameW(window, className, 64);
    if (lstrcmpiW(className, search.className) == 0 && Text(window) == search.text) {
        search.found = window;
        // FALSE stops the enumeration, so the first match in enumeration order wins.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> VisibleWindows(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(&AddVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring Text(HWND window) {
    wchar_t buffer[1024];
    const int length = GetWindowTextW(window, buffer, 1024);
    return std::wstring(buffer, static_cast<size_t>(std::max(length, 0)));
}

HWND WaitForNewPage(const Process& process, const std::wstring& caption, HWND old, Millis timeout) {
    HWND page = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : VisibleWindows(process.Id())) {
                // Excluding old means a page that reopens under the same caption is found as its
                // new window.
                if (window != old && Text(window) == caption) {
                    page = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    if (page != nullptr) Sleep(200);  // the new window is mapped and painted on the X side meanwhile
    return page;
}

HWND WaitForOtherWindow(const Process& process, const std::wstring& caption, Millis timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            WindowSearch search{0, {}};
            EnumWindows(&AddVisibleWindow, reinterpret_cast<LPARAM>(&search));
            for (HWND window : search.found) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                // The loop does not stop at a match, so the last matching window enumerated is
                // returned.
                if (owner != process.Id() && Text(window) == caption) found = window;
            }
            return found != nullptr;
        },
        timeout);
    return found;
}

void CloseProgramOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    // The handle is opened before WM_CLOSE is posted so the process can still be waited on and
    // ended after its window goes. Without a handle, only the message is sent.
    HANDLE program = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (program == nullptr) return;
    if (WaitForSingleObject(program, 5000) == WAIT_TIMEOUT) TerminateProcess(program, 255);
    CloseHandle(program);
}

HWND WaitForPage(const Process& process, const std::wstring& caption, Millis timeout) {
    return WaitForNewPage(process, caption, nullptr, timeout);
}

HWND Child(HWND parent, const wchar_t* className, const std::wstring& text) {
    ChildSearch search{className, text, nullptr};
    EnumChildWindows(parent, &FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Button(HWND page, const std::wstring& caption) { return Child(page, L"Button", caption); }

HWND GoThrough(const Process& process, HWND page, const Path& path) {
    if (page == nullptr) return nullptr;
    // Each step clicks on the current page and waits for a window with the next caption other than
    // that page. An empty path returns the starting page, and a null page gives null.
    for (const auto& [button, next] : path) {
        const HWND control = Button(page, button);
        if (control == nullptr || !Click(control)) return nullptr;
        page = WaitForNewPage(process, next, page);
        if (page == nullptr) return nullptr;
    }
    return page;
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Members start in declaration order, so the disc exists before the process starts. They are
// destroyed in reverse, so the process ends before the disc folder is removed.
Visit::Visit(Place place, const Path& path)
    : disc(place),
      process(disc),
      page(GoThrough(process, WaitForPage(process, kMainMenu), path)),
      where(page != nullptr ? WindowRect(page) : RECT{}) {}

namespace {

void BringToFront(HWND page) {
    if (GetForegroundWindow() == page) return;
    SetForegroundWindow(page);
    // SetForegroundWindow may be refused, and this wait's result is ignored. Click's pointer check
    // catches a page left behind.
    WaitUntil([&] { return GetForegroundWindow() == page; }, 2s);
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // Both the virtual key and its scan code are set, so a program reading either one sees the
    // key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

bool Click(HWND control) {
    const HWND page = GetAncestor(control, GA_ROOT);
    const RECT r = WindowRect(control);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (middle.x < 0 || middle.y < 0 || middle.x >= width || middle.y >= height) return false;
    BringToFront(page);
    // Absolute coordinates run from 0 to 65535 across the screen; round up so that the
    // system's scaling back lands on the very pixel.
    INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (middle.x * 65536 + width - 1) / width,
                            (middle.y * 65536 + height - 1) / height);
    // Example: on a 1000-pixel-wide screen, x = 1 gives (65536 + 999) / 1000 = 66, which scales
    // back to about 1.007, pixel 1. Plain division gives 65, which scales back to about 0.99,
    // pixel 0.
    if (SendInput(1, &move, sizeof(INPUT)) != 1) return false;
    // Under Wine the X server's pointer follows; pointer events that X still delivers for a window
    // that has just been mapped can move the cursor away again. Press only once the pointer has
    // stayed on the control for a moment.
    const auto onControl = [&] {
        POINT at{};
        GetCursorPos(&at);
        // WindowFromPoint must also return the control, so a covered control does not count.
        return at.x == middle.x && at.y == middle.y && WindowFromPoint(middle) == control;
    };
    if (!WaitUntil(onControl, 3s)) return false;
    Sleep(150);
    if (!onControl()) return false;
    INPUT press[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    // Down and up go in one call, so no other input lands between them.
    return SendInput(2, press, sizeof(INPUT)) == 2;
}

void PressKey(HWND page, WORD key, bool shift) {
    BringToFront(page);
    std::vector<INPUT> inputs;
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Move(HWND page, int x, int y) {
    // Only the position changes: the size is ignored, and stacking and activation stay as they
    // are.
    SetWindowPos(page, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SystemClose(HWND page) { PostMessageW(page, WM_SYSCOMMAND, SC_CLOSE, 0); }

HWND Focus(HWND page) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

namespace {

bool SaveBmp(const std::wstring& path, const Picture& picture) {
    // Rows are padded to a multiple of 4 bytes. For example, width 550 needs 1650 bytes, padded to
    // 1652.
    const int rowBytes = (picture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    infoHeader.biSize = sizeof infoHeader;
    infoHeader.biWidth = picture.width;
    infoHeader.biHeight = picture.height;  // bottom-up
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 24;
    infoHeader.biSizeImage = static_cast<DWORD>(rowBytes * picture.height);
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfOffBits = sizeof fileHeader + sizeof infoHeader;
    fileHeader.bfSize = fileHeader.bfOffBits + infoHeader.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    bytes.append(reinterpret_cast<const char*>(&infoHeader), sizeof infoHeader);
    std::string row(static_cast<size_t>(rowBytes), '\0');
    // A positive biHeight means bottom-up, so the last row goes first. Padding bytes stay zero
    // because only width × 3 bytes of row are rewritten.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const DWORD rgb = picture.At(x, y);
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<char>(rgb & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
        bytes += row;
    }
    return WriteSmallFile(path, bytes);
}

}  // namespace

Picture Screenshot(HWND window, const std::wstring& name, bool clientOnly) {
    RECT r = WindowRect(window);
    if (clientOnly) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const SIZE size = ClientSize(window);
        r = {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    }
    Picture picture;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    if (picture.width <= 0 || picture.height <= 0) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height makes the DIB top-down, matching the row order Picture.At expects.
    info.bmiHeader.biHeight = -picture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    // The mask clears the unused top byte so a white pixel compares equal to 0xFFFFFF.
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = pixels[i] & 0x00FFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    wchar_t folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"E2E_SCREENSHOTS", folder, MAX_PATH);
    // GetEnvironmentVariableW returns 0 when the variable is unset and the needed size when
    // MAX_PATH is too small. Either way nothing is saved.
    if (length > 0 && length < MAX_PATH) {
        std::wstring path(folder, length);
        std::replace(path.begin(), path.end(), L'/', L'\\');
        MakeFolders(path);
        SaveBmp(path + L"\\" + name + L".bmp", picture);
    }
    return picture;
}

// thread_ is the last member, so every field Run uses is initialized before the thread starts.
WindowWatch::WindowWatch(DWORD processId) : processId_(processId), thread_([this] { Run(); }) {}

WindowWatch::~WindowWatch() {
    stop_ = true;
    thread_.join();
}

std::vector<std::wstring> WindowWatch::Shown() const {
    // Let the watch finish a whole look at the windows that are there now.
    const size_t start = passes_;
    // A pass may be half done at the call. Waiting for two more passes, for example from 5 to 7,
    // ensures one whole pass began afterwards. After 2 s, whatever has been collected is returned.
    WaitUntil([&] { return passes_ >= start + 2; }, 2s);
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
}

void WindowWatch::Run() {
    while (!stop_) {
        const std::vector<HWND> windows = VisibleWindows(processId_);
        most_ = std::max(most_.load(), windows.size());
        for (HWND window : windows) {
            // seen_ is used by this thread alone and needs no lock. A page reopened as a new
            // window has a new handle and is listed again.
            if (std::find(seen_.begin(), seen_.end(), window) != seen_.end()) continue;
            seen_.push_back(window);
            std::lock_guard<std::mutex> lock(mutex_);
            shown_.push_back(Text(window));
        }
        ++passes_;
        Sleep(2);
    }
}

namespace {

std::optional<DWORD> ReadDword(HKEY root, const wchar_t* key, const wchar_t* value) {
    DWORD data = 0, size = sizeof data, type = 0;
    if (RegGetValueW(root, key, value, RRF_RT_REG_DWORD, &type, &data, &size) != ERROR_SUCCESS) return std::nullopt;
    return data;
}

void WriteDword(HKEY root, const wchar_t* key, const wchar_t* value, std::optional<DWORD> data) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS) return;
    if (data) {
        RegSetValueExW(opened, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*data), sizeof(DWORD));
    } else {
        // nullopt deletes the value, so a value that was absent before is absent again after
        // restoring.
        RegDeleteValueW(opened, value);
    }
    RegCloseKey(opened);
}

}  // namespace

DisplayDpi::DisplayDpi(DWORD dpi) {
    // Wine's user32 reads the first, its font code the other two.
    saved_ = {
        {HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", std::nullopt},
        {HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts", L"LogPixels",
         std::nullopt},
        {HKEY_CURRENT_USER, L"Software\\Wine\\Fonts", L"LogPixels", std::nullopt},
    };
    for (Saved& s : saved_) {
        // Each old value is read just before its key is written.
        s.old = ReadDword(s.root, s.key, s.value);
        WriteDword(s.root, s.key, s.value, dpi);
    }
}

DisplayDpi::~DisplayDpi() {
    // Each saved value is put back, or deleted where none was saved.
    for (const Saved& s : saved_) WriteDword(s.root, s.key, s.value, s.old);
}

}  // namespace e2e
