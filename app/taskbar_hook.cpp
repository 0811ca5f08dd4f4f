#include "app/taskbar_hook.h"

#include "forms/app.h"
#include "forms/form.h"

// Window procedures and styles travel through SetWindowLongA as 32-bit values.
static_assert(sizeof(void*) == 4, "32-bit build only");
static_assert(sizeof(CWPSTRUCT) == 16);
static_assert(sizeof(CREATESTRUCTA) == 48);

namespace Module1 {

HHOOK HookHandle = nullptr;
WNDPROC OldWndProc = nullptr;

namespace {

// MDI parent form, form with its own device context, plain form: each unversioned and
// under the version-6 and version-5 names (there is no version-5 own-DC form).
constexpr std::string_view kFormWindowClassNames[10] = {
    "FormsMDIForm", "FormsMDIForm6", "FormsMDIForm", "FormsMDIForm5",
    "FormsFormDC",  "FormsFormDC6",
    "FormsForm",    "FormsForm6",    "FormsForm",    "FormsForm5",
};
static_assert(kFormWindowClassNames[7] == forms::kFormWindowClass,
              "the page windows' class must be in the list");

}  // namespace

const TextArray FormWindowClasses = {kFormWindowClassNames, 0, 9};

void StartTaskbarHook() {
    // One hook at most: a second one would subclass the page window over the first, and
    // TaskbarWndProc would then call itself. A hook that is still installed serves.
    if (HookHandle != nullptr) return;
    HINSTANCE instance = forms::app::Instance();
    DWORD thread = forms::app::ThreadId();
    // 0 on failure: the page then keeps its tool-window style and has no taskbar button.
    HookHandle = SetWindowsHookExA(WH_CALLWNDPROC, &TaskbarHookProc, instance, thread);
}

void StopTaskbarHook() {
    if (HookHandle == nullptr) return;
    UnhookWindowsHookEx(HookHandle);  // a failure changes nothing for us: the handle is dropped
    HookHandle = nullptr;
}

LRESULT CALLBACK TaskbarHookProc(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
    if (nCode >= 0) {
        CWPSTRUCT cwp;
        RtlMoveMemory(&cwp, reinterpret_cast<const void*>(lParam), sizeof cwp);
        if (cwp.message == WM_CREATE) {
            char name[128];
            int length = GetClassNameA(cwp.hwnd, name, 128);
            std::string_view className(name, length > 0 ? static_cast<size_t>(length) : 0);
            if (IsInArray(className, FormWindowClasses)) {
                LONG previous = SetWindowLongA(cwp.hwnd, GWL_WNDPROC,
                                               reinterpret_cast<LONG>(&TaskbarWndProc));
                OldWndProc = reinterpret_cast<WNDPROC>(previous);
            }
        }
    }
    return CallNextHookEx(HookHandle, nCode, wParam, lParam);
}

LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) noexcept {
    if (uMsg == WM_CREATE) {
        CREATESTRUCTA cs;
        RtlMoveMemory(&cs, reinterpret_cast<const void*>(lParam), sizeof cs);
        LONG style = (GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW;
        cs.dwExStyle = static_cast<DWORD>(style);
        RtlMoveMemory(reinterpret_cast<void*>(lParam), &cs, sizeof cs);
        // The old procedure is back before the style changes; neither result is looked at.
        SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(OldWndProc));
        SetWindowLongA(hwnd, GWL_EXSTYLE, style);
    }
    return CallWindowProcA(OldWndProc, hwnd, uMsg, wParam, lParam);
}

bool IsInArray(std::string_view value, const TextArray& list) noexcept {
    if (list.items == nullptr) return false;  // never given bounds
    // An upper bound below the lower one: no elements, no pass.
    for (int i = list.lbound; i <= list.ubound; ++i) {
        if (list.items[i - list.lbound] == value) return true;
    }
    return false;
}

}  // namespace Module1
