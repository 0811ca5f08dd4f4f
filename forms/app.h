// The application object: where the program file lies, its instance and its thread.
#pragma once
#include <windows.h>
#include <string>

namespace forms::app {

// The folder that holds the program file (not the current folder), without a trailing
// backslash unless it is a drive root such as "D:\". Any length.
std::wstring Path();

HINSTANCE Instance();
DWORD ThreadId();

// Ends the program at once, with no further event of any form.
[[noreturn]] void End();

}  // namespace forms::app
