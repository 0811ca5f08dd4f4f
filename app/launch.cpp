#include "app/launch.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "forms/process.h"

namespace Module1 {
namespace {

// The shell and COM are needed only once a button opens something; linked to the program, their
// libraries would be loaded before the menu could show. They come from the system folder, never
// from the program's own.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + library;
    const HMODULE module = LoadLibraryW(path.c_str());  // kept loaded for the life of the program
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The shell may use COM; the thread that asks it must have joined a single-threaded apartment.
// Joined once per thread and never left: the apartment lasts as long as the thread.
void JoinApartmentOnce() {
    thread_local bool joined = false;
    if (joined) return;
    joined = true;
    static const auto initialize = SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    if (initialize == nullptr) return;
    // S_FALSE (already joined) and RPC_E_CHANGED_MODE (another model) both leave the thread
    // usable for the shell; there is nothing better to do with either, so the result is dropped.
    (void)initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

}  // namespace

int ShellOpen(const std::wstring& target) {
    static const auto execute = SystemFunction<decltype(&ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (execute == nullptr) return 0;
    HWND owner = GetDesktopWindow();
    JoinApartmentOnce();
    HINSTANCE result = execute(owner, L"Open", target.c_str(), L"", L"", SW_SHOWNORMAL);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

void RunCommand(const std::wstring& commandLine) {
    // The process id is not needed, and a program that cannot be started is deliberately
    // ignored: the page stays as it was.
    (void)forms::Shell(commandLine, SW_SHOWNORMAL);
}

short IsWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    BOOL wow64 = FALSE;
    HMODULE kernel32 = GetModuleHandleA("kernel32");
    FARPROC found = GetProcAddress(kernel32, "IsWow64Process");
    if (found) {
        // Only the BOOL counts: a call that fails without writing it leaves FALSE.
        (void)reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(found))(GetCurrentProcess(), &wow64);
    }
    return wow64 ? 1 : 0;
}

std::wstring WindowsFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) {  // too small: length is the size needed, terminator included
        folder.resize(length);
        length = GetWindowsDirectoryW(folder.data(), length);
    }
    folder.resize(length < folder.size() ? length : 0);
    return folder;
}

}  // namespace Module1
