// The taskbar-button hook: every page window is registered as a tool window without a
// taskbar button; while a page's window is being created, a call-window-procedure hook on
// our own thread subclasses it for its WM_CREATE alone, gives it WS_EX_APPWINDOW, takes
// WS_EX_TOOLWINDOW away and puts the old procedure back.
//
// A page calls StartTaskbarHook in its Initialize event (before its window exists) and
// StopTaskbarHook in its Load event (once its window has been created; its buttons' windows
// come later, with the show). A page whose window cannot be created raises no Load: Main
// removes its hook then. One thread, one hook and one subclassed window at a time: plain
// globals suffice.
#pragma once
#include <windows.h>
#include <string_view>

namespace Module1 {

// The installed hook; 0 when none is installed, also after a failed install.
extern HHOOK HookHandle;
// The procedure that TaskbarHookProc last replaced, as SetWindowLongA returned it. It keeps
// that value after the procedure has been put back; nothing clears it.
extern WNDPROC OldWndProc;

// A read-only one-dimensional array of texts with its bounds: `items` points at the element
// of index `lbound`. An array that was never given bounds has no items, whatever its bounds
// say; one whose upper bound lies below its lower bound has no elements either.
struct TextArray {
    const std::string_view* items = nullptr;
    int lbound = 0;
    int ubound = -1;
};

// The class names under which the forms run time registers top-level form windows, entries
// 0 to 9, searched in that order. No class of a child control is among them.
extern const TextArray FormWindowClasses;

// Installs the hook for the program's thread, unless one is installed already.
void StartTaskbarHook();
// Removes the hook if one is installed.
void StopTaskbarHook();

// WH_CALLWNDPROC hook procedure: lParam points to a CWPSTRUCT.
LRESULT CALLBACK TaskbarHookProc(int nCode, WPARAM wParam, LPARAM lParam) noexcept;
// The procedure a page window has for its WM_CREATE alone.
LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) noexcept;

// True when an element of `list` equals `value` exactly (same length, same characters, case
// counts); false for a list without elements.
bool IsInArray(std::string_view value, const TextArray& list) noexcept;

}  // namespace Module1
