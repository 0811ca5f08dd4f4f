// The yardstick for the benchmark: the least a Win32 program does to show a page. One
// top-level window of a page's client size (550 x 343 pixels: 8250 x 5145 twips at 96 DPI)
// with one push button, in the pages' window style; "baseline.exe N" gives it N buttons, as
// many child windows as a page has. A click on the first button destroys the window and
// creates and shows the next one ("Baseline page 2", 3, ...), as a page visit does; closing
// the window ends the program.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kClass[] = "BenchBaseline";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
constexpr int kClientWidth = 550;
constexpr int kClientHeight = 343;
constexpr int kButtonId = 1;

int buttons = 1;
int pageNumber = 0;
bool turningPage = false;

HWND ShowPage() {
    char caption[64];
    std::snprintf(caption, sizeof caption, "Baseline page %d", ++pageNumber);
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const HWND window = CreateWindowExA(kExStyle, kClass, caption, kStyle, 40, 40, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                                        nullptr);
    if (window == nullptr) return nullptr;
    for (int i = 0; i < buttons; ++i) {
        CreateWindowExA(0, "BUTTON", i == 0 ? "Next" : "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        424 - 34 * i, 288 - 34 * i, 81, 33, window, reinterpret_cast<HMENU>(kButtonId + i),
                        GetModuleHandleA(nullptr), nullptr);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
            turningPage = true;
            DestroyWindow(window);
            turningPage = false;
            if (ShowPage() == nullptr) PostQuitMessage(1);
        }
        return 0;
    case WM_DESTROY:
        if (!turningPage) PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    buttons = std::max(1, std::atoi(commandLine));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClass;
    if (RegisterClassA(&windowClass) == 0 || ShowPage() == nullptr) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
