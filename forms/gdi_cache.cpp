/*
 * Keeps fonts and solid brushes in two function-local vectors, so each distinct font design or
 * colour is created once. A lookup scans its vector by value and appends a new entry on a miss.
 * The objects are deleted only when the vectors are destroyed at program exit, so returned handles
 * stay valid for the program's life. CachedFont sizes the font from the screen's vertical DPI;
 * CachedBrush gives system colours the system's own brushes and caches only RGB colours.
 */
#include "forms/gdi_cache.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

namespace forms {
namespace {

// Lets the vectors' unique_ptrs call DeleteObject when they are destroyed, which happens only at
// program exit.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using OwnedGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiObjectDeleter>;

struct FontEntry {
    FontDesign design;
    OwnedGdiObject font;
};

struct BrushEntry {
    COLORREF color;
    OwnedGdiObject brush;
};

// A function-local static, built on first use rather than at load time.
std::vector<FontEntry>& Fonts() {
    static std::vector<FontEntry> fonts;
    return fonts;
}

std::vector<BrushEntry>& Brushes() {
    static std::vector<BrushEntry> brushes;
    return brushes;
}

bool SameFont(const FontDesign& a, const FontDesign& b) {
    return std::wcscmp(a.name, b.name) == 0 && a.points == b.points && a.weight == b.weight &&
           a.italic == b.italic;
}

HFONT MakeFont(const FontDesign& design) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    // Points become pixels at the screen's DPI, negated so LOGFONT matches the character height
    // rather than the cell height. For example, 8.25 pt at 96 DPI gives 8.25 * 96 / 72 = 11, so
    // lfHeight is -11.
    font.lfHeight = -static_cast<LONG>(std::lround(design.points * static_cast<float>(dpi) / 72.0f));
    font.lfWeight = design.weight;
    font.lfItalic = design.italic ? TRUE : FALSE;
    font.lfCharSet = ANSI_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, design.name, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace

COLORREF ToColorRef(OleColor color) {
    // With the high bit set, the low byte is a GetSysColor index (0x80000005 gives index 5).
    // Otherwise the low 24 bits are the colour itself.
    if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

HFONT CachedFont(const FontDesign& design) {
    for (const FontEntry& entry : Fonts()) {
        if (SameFont(entry.design, design)) return static_cast<HFONT>(entry.font.get());
    }
    // Moving the unique_ptr into the vector keeps the handle's value, so handles already returned
    // for other entries remain the same.
    Fonts().push_back(FontEntry{design, OwnedGdiObject(MakeFont(design))});
    return static_cast<HFONT>(Fonts().back().font.get());
}

HBRUSH CachedBrush(OleColor color) {
    // System colours follow the user's scheme: the system's own brushes, never deleted.
    if (color & 0x80000000u) return GetSysColorBrush(static_cast<int>(color & 0xFFu));
    // System colours have returned above, so here ToColorRef only masks to the low 24 bits.
    const COLORREF rgb = ToColorRef(color);
    for (const BrushEntry& entry : Brushes()) {
        if (entry.color == rgb) return static_cast<HBRUSH>(entry.brush.get());
    }
    Brushes().push_back(BrushEntry{rgb, OwnedGdiObject(CreateSolidBrush(rgb))});
    return static_cast<HBRUSH>(Brushes().back().brush.get());
}

}  // namespace forms
