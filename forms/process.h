// Starting a program with a window style.
#pragma once
#include <string>

namespace forms {

// Starts the command line as a new process whose first window gets the show command
// windowStyle (SW_SHOWNORMAL: a normal window that gets the focus), and does not wait for it.
// Returns the new process id, or 0 when the program could not be started.
unsigned long Shell(const std::wstring& commandLine, int windowStyle);

}  // namespace forms
