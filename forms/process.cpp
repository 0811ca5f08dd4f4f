/*
 * Starts a program with CreateProcessW and a show command, without waiting for it or keeping its
 * handles.
 */
#include "forms/process.h"

#include <windows.h>

#include <vector>

namespace forms {

unsigned long Shell(const std::wstring& commandLine, int windowStyle) {
    // CreateProcessW may write into the command line: hand it a copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowStyle);
    PROCESS_INFORMATION process{};
    // There is no application name, so the first token of the line names the program; a path with
    // spaces must therefore be quoted.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return 0;
    }
    // Both handles are closed at once, so the caller can only identify the process by its id.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
}

}  // namespace forms
