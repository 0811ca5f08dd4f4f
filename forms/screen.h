// The screen object and the display's twips per pixel.
#pragma once

namespace forms::screen {

// The whole screen, not the work area, in twips.
float Width();
float Height();

// 1440 / LOGPIXELSX and 1440 / LOGPIXELSY: 15 at 96 DPI, 12 at 120 DPI.
float TwipsPerPixelX();
float TwipsPerPixelY();

}  // namespace forms::screen
