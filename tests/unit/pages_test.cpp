// Every page of the program, loaded in this process: the hook has turned its tool window into
// an application window and given the window its own procedure back, also after a page whose
// window could not be created.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "app/form_for_page.h"
#include "app/module1.h"
#include "app/taskbar_hook.h"
#include "forms/screen.h"

namespace {

bool IsFormWindow(HWND window) {
    char name[64];
    const int length = GetClassNameA(window, name, sizeof name);
    return length > 0 && std::strcmp(name, forms::kFormWindowClass) == 0;
}

// The taskbar style, as the hook gives it: an application window, no tool window, with the
// procedure of its class.
void ExpectTaskbarStyle(HWND window) {
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_WNDPROC)));
}

TEST(Pages, EachLoadedPageIsAnApplicationWindowWithItsOwnProcedure) {
    for (const std::int16_t number : std::initializer_list<std::int16_t>{0, 10, 11, 20, 21}) {
        SCOPED_TRACE(number);
        const std::unique_ptr<forms::Form> page = Module1::FormForPage(number);
        ASSERT_TRUE(page);
        EXPECT_NE(Module1::HookHandle, nullptr);  // Initialize installed it
        page->Height();                            // loads the page
        ASSERT_TRUE(page->IsLoaded());
        EXPECT_EQ(Module1::HookHandle, nullptr);  // Load removed it
        const HWND window = page->Window();
        ExpectTaskbarStyle(window);
        EXPECT_FALSE(IsWindowVisible(window));
        // The outer size that the window gets with the show fits 8250 x 5145 twips of client
        // area (550 x 343 pixels at 96 DPI) into the frame that the hook has left it.
        RECT outer{0, 0, 550, 343};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
        EXPECT_FLOAT_EQ(page->Width(), static_cast<float>(outer.right - outer.left) * forms::screen::TwipsPerPixelX());
        EXPECT_FLOAT_EQ(page->Height(), static_cast<float>(outer.bottom - outer.top) * forms::screen::TwipsPerPixelY());
    }
}

// Hooks of this thread, for the span of a test: one refuses to create page windows while
// `refusing` is set, the other counts changes of a page window's extended style.
struct PageWindowWatch {
    static inline bool refusing = false;
    static inline int refused = 0;
    static inline int exStyleChanges = 0;

    static LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HCBT_CREATEWND && refusing && IsFormWindow(reinterpret_cast<HWND>(wParam))) {
            ++refused;
            return 1;  // CreateWindowEx fails
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HC_ACTION) {
            const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (sent.message == WM_STYLECHANGED && static_cast<int>(sent.wParam) == GWL_EXSTYLE &&
                IsFormWindow(sent.hwnd)) {
                ++exStyleChanges;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    PageWindowWatch()
        : cbt(SetWindowsHookExA(WH_CBT, &Cbt, nullptr, GetCurrentThreadId())),
          sent(SetWindowsHookExA(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId())) {}
    ~PageWindowWatch() {
        if (sent != nullptr) UnhookWindowsHookEx(sent);
        if (cbt != nullptr) UnhookWindowsHookEx(cbt);
        refusing = false;
    }
    PageWindowWatch(const PageWindowWatch&) = delete;
    PageWindowWatch& operator=(const PageWindowWatch&) = delete;

    const HHOOK cbt;
    const HHOOK sent;
};

TEST(Pages, APageWhoseWindowCannotBeCreatedLeavesNoHookBehind) {
    struct Row {
        const char* what;
        bool refuseMeasuring;
        bool refuseFirstPage;
    } rows[] = {
        {"the measuring main menu", true, false},
        {"the first page of the loop", false, true},
    };
    PageWindowWatch watch;
    ASSERT_NE(watch.cbt, nullptr);
    ASSERT_NE(watch.sent, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageWindowWatch::refused = 0;
        PageWindowWatch::refusing = row.refuseMeasuring;
        const std::unique_ptr<forms::Form> measuring = Module1::MeasureMainMenu();
        EXPECT_EQ(measuring->IsLoaded(), !row.refuseMeasuring);
        EXPECT_EQ(Module1::HookHandle, nullptr);
        if (row.refuseFirstPage) {
            PageWindowWatch::refusing = true;
            EXPECT_FALSE(Module1::NewPageAtTop(10));
            EXPECT_EQ(Module1::HookHandle, nullptr);
        }
        EXPECT_GT(PageWindowWatch::refused, 0);

        // The next page whose window can be created gets its taskbar style, once.
        PageWindowWatch::refusing = false;
        PageWindowWatch::exStyleChanges = 0;
        const std::unique_ptr<forms::Form> page = Module1::NewPageAtTop(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(Module1::HookHandle, nullptr);
        ExpectTaskbarStyle(page->Window());
        EXPECT_EQ(Module1::OldWndProc, reinterpret_cast<WNDPROC>(GetClassLongPtrA(page->Window(), GCLP_WNDPROC)));
        EXPECT_EQ(PageWindowWatch::exStyleChanges, 1);
    }
}

TEST(Pages, NoPageForAnUnlistedNumber) {
    for (const std::int16_t number : std::initializer_list<std::int16_t>{-1, 1, 12, 22, 30}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(Module1::FormForPage(number));
    }
}

}  // namespace
