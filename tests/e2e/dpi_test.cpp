// A larger display scale: at 120 DPI (12 twips per pixel) a page keeps its size in twips, and
// the background bitmap is drawn pixel for pixel, unscaled, leaving white below and beside it.
#include <gtest/gtest.h>

#include "tests/e2e/captions.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

Picture MainMenuClientArea(const wchar_t* name, SIZE* client) {
    Disc disc(Place::Plain);
    Process process(disc);
    const HWND page = WaitForPage(process, kMainMenu);
    if (page == nullptr) return {};
    Sleep(300);  // let it paint
    *client = ClientSize(page);
    return Screenshot(page, name, true);
}

// Pixels of the rectangle [left, right) x [top, bottom) that differ from `expected`.
int Differing(const Picture& picture, int left, int top, int right, int bottom,
              const std::function<DWORD(int, int)>& expected) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += picture.At(x, y) != expected(x, y);
    }
    return count;
}

TEST(Dpi, At120DpiThePageKeepsItsTwipsAndTheBackgroundStaysUnscaled) {
    SIZE client96{}, client120{};
    const Picture at96 = MainMenuClientArea(L"main-menu-96dpi", &client96);
    ASSERT_EQ(client96.cx, 550);
    ASSERT_EQ(client96.cy, 343);
    Picture at120;
    {
        DisplayDpi dpi(120);
        at120 = MainMenuClientArea(L"main-menu-120dpi", &client120);
    }
    // 8250 x 5145 twips at 12 twips per pixel: 687.5 x 428.75, to the nearest pixel (half to even).
    ASSERT_EQ(client120.cx, 688);
    ASSERT_EQ(client120.cy, 429);

    // Right of every control at both scales and above Exit: the bitmap alone, the same pixels.
    EXPECT_EQ(Differing(at120, 447, 0, 550, 280, [&](int x, int y) { return at96.At(x, y); }), 0)
        << "the background bitmap is not drawn 1:1";
    // Beyond the bitmap's 550 x 344 pixels Picture1 shows white.
    const auto white = [](int, int) -> DWORD { return 0xFFFFFF; };
    EXPECT_EQ(Differing(at120, 0, 344, 29, 429, white), 0) << "below the bitmap";
    EXPECT_EQ(Differing(at120, 640, 0, 688, 429, white), 0) << "right of the bitmap";
}

}  // namespace
}  // namespace e2e
