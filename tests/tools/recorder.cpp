// Stand-in for the viewers, the browser, Explorer and the driver installers in tests.
// Appends one UTF-8 line to a log and ends:
//     <its own module file name> TAB <its full command line> LF
// The log is %RECORDER_LOG%, or recorder.log beside the program. When %RECORDER_WAIT_MS% is set,
// it stays alive that many milliseconds after writing, so a test can see it still running.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring Env(const wchar_t* name) {
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

std::wstring ModuleFileName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

std::string Utf8(const std::wstring& s) {
    if (s.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// One write with FILE_APPEND_DATA, so lines of recorders running at once do not mix.
// Another recorder may hold the file for a moment: retry for a while.
bool Append(const std::wstring& path, const std::string& line) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            CloseHandle(file);
            return ok && written == line.size();
        }
        Sleep(10);
    }
    return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring self = ModuleFileName();
    std::wstring log = Env(L"RECORDER_LOG");
    if (log.empty()) log = self.substr(0, self.find_last_of(L'\\') + 1) + L"recorder.log";

    const bool written = Append(log, Utf8(self) + '\t' + Utf8(GetCommandLineW()) + '\n');

    const std::wstring wait = Env(L"RECORDER_WAIT_MS");
    if (!wait.empty()) Sleep(static_cast<DWORD>(std::wcstoul(wait.c_str(), nullptr, 10)));
    return written ? 0 : 1;
}
