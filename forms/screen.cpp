#include "forms/screen.h"

#include <windows.h>

namespace forms::screen {
namespace {

float TwipsPerPixel(int axis) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? 1440.0f / static_cast<float>(dpi) : 15.0f;
}

}  // namespace

// The display's DPI stays what it was when the program started, so it is asked once.
float TwipsPerPixelX() {
    static const float twips = TwipsPerPixel(LOGPIXELSX);
    return twips;
}

float TwipsPerPixelY() {
    static const float twips = TwipsPerPixel(LOGPIXELSY);
    return twips;
}

float Width() { return static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * TwipsPerPixelX(); }
float Height() { return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * TwipsPerPixelY(); }

}  // namespace forms::screen
