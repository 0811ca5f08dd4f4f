// Every page of the program, loaded in this process: the hook has turned its tool window into
// an application window and given the window its own procedure back.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>

#include "app/form_for_page.h"
#include "app/taskbar_hook.h"
#include "forms/screen.h"

namespace {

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
        const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
        EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
        EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
        EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_WNDPROC)));
        EXPECT_FALSE(IsWindowVisible(window));
        // The outer size that the window gets with the show fits 8250 x 5145 twips of client
        // area (550 x 343 pixels at 96 DPI) into the frame that the hook has left it.
        RECT outer{0, 0, 550, 343};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(exStyle));
        EXPECT_FLOAT_EQ(page->Width(), static_cast<float>(outer.right - outer.left) * forms::screen::TwipsPerPixelX());
        EXPECT_FLOAT_EQ(page->Height(), static_cast<float>(outer.bottom - outer.top) * forms::screen::TwipsPerPixelY());
    }
}

TEST(Pages, NoPageForAnUnlistedNumber) {
    for (const std::int16_t number : std::initializer_list<std::int16_t>{-1, 1, 12, 22, 30}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(Module1::FormForPage(number));
    }
}

}  // namespace
