// The message box, modal to the program's active form.
#pragma once
#include <string>

namespace forms {

// Shows the box and returns the number of the button pressed (IDOK 1, IDCANCEL 2, ...).
int MsgBox(const std::wstring& prompt, unsigned style, const std::wstring& title);

}  // namespace forms
