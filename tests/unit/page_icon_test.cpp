// A page's window icon, in the program's own process (this test links the program's resources):
// at the large and the small icon size it is the image of the application icon at that size.
// The expected image comes from the icon file itself, not from the program's resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/form_for_page.h"

namespace {

const wchar_t kIconFile[] = L"" ASSETS_DIR L"\\app.ico";

// The icon drawn at its size over a fixed colour, as 32-bit pixels.
std::vector<std::uint32_t> Pixels(HICON icon, int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (dc != nullptr && bitmap != nullptr) {
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        RECT all{0, 0, size, size};
        FillRect(dc, &all, magenta);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + size * size);
        SelectObject(dc, old);
        DeleteObject(magenta);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
    return pixels;
}

TEST(PageIcon, IsTheApplicationIconAtEachSize) {
    struct Size {
        WPARAM which;
        int metric;
    };
    for (const std::int16_t number : std::initializer_list<std::int16_t>{0, 10, 11, 20, 21}) {
        const std::unique_ptr<forms::Form> page = Module1::FormForPage(number);
        ASSERT_TRUE(page);
        page->Height();  // loads the page
        ASSERT_TRUE(page->IsLoaded());
        for (const Size size : {Size{ICON_BIG, SM_CXICON}, Size{ICON_SMALL, SM_CXSMICON}}) {
            SCOPED_TRACE(testing::Message() << "page " << number << ", icon size " << GetSystemMetrics(size.metric));
            const int pixels = GetSystemMetrics(size.metric);
            const auto shown = reinterpret_cast<HICON>(SendMessageW(page->Window(), WM_GETICON, size.which, 0));
            ASSERT_NE(shown, nullptr);
            const auto expected =
                static_cast<HICON>(LoadImageW(nullptr, kIconFile, IMAGE_ICON, pixels, pixels, LR_LOADFROMFILE));
            ASSERT_NE(expected, nullptr) << "cannot read the icon file";
            const std::vector<std::uint32_t> want = Pixels(expected, pixels);
            const std::vector<std::uint32_t> got = Pixels(shown, pixels);
            ASSERT_EQ(got.size(), want.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
            EXPECT_EQ(differing, 0u) << "pixels that differ from the icon file's image";
            DestroyIcon(expected);
        }
    }
}

}  // namespace
