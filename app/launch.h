// How the board pages reach outside the program: the shell, a new process, the WOW64 question.
// None of these shows anything of its own or reports a failure to its caller.
#pragma once
#include <string>

namespace Module1 {

// Asks the shell to "Open" a document path (quoted or not) or a web address, with the desktop
// window as owner and SW_SHOWNORMAL. Returns what ShellExecuteW returned (> 32 on success), or 0
// when the request could not be made. Initialises COM on the calling thread (apartment
// threaded) the first time it runs there.
int ShellOpen(const std::wstring& target);

// Starts the command line as a new process with a normal, focused window and does not wait for
// it. A program that cannot be started is ignored.
void RunCommand(const std::wstring& commandLine);

// 1 when this 32-bit process runs under WOW64 (64-bit Windows), else 0. IsWow64Process is looked
// up at run time, so a kernel32 without it gives 0.
short IsWow64();

// The Windows folder (GetWindowsDirectoryW), without a trailing backslash unless a drive root.
std::wstring WindowsFolder();

}  // namespace Module1
