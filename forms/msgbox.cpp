#include "forms/msgbox.h"

#include <windows.h>

namespace forms {

int MsgBox(const std::wstring& prompt, unsigned style, const std::wstring& title) {
    // Owned by the thread's active form, so the box is modal to the program.
    return MessageBoxW(GetActiveWindow(), prompt.c_str(), title.c_str(), style);
}

}  // namespace forms
