#include "forms/app.h"

namespace forms::app {

std::wstring Path() {
    // GetModuleFileNameW truncates silently when the buffer is short: grow until it fits.
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &file[0], static_cast<DWORD>(file.size()));
        if (length == 0) return std::wstring();
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::wstring::size_type slash = file.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return std::wstring();
    std::wstring folder = file.substr(0, slash);
    // A drive root keeps its backslash ("D:\"), as the system writes it.
    if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
    return folder;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

DWORD ThreadId() { return GetCurrentThreadId(); }

void End() { ExitProcess(0); }

}  // namespace forms::app
