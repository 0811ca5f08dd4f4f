#include "forms/control.h"

#include "forms/app.h"
#include "forms/gdi_cache.h"
#include "forms/picture.h"

namespace forms {

Control::Control(const ControlDesign& design, const RECT& place, const RECT& clip, const FontDesign& formFont)
    : design_(design), font_(CachedFont(design.font ? *design.font : formFont)), place_(place), clip_(clip) {}

void Control::CreateWindowOn(HWND form) {
    if (design_.kind != ControlKind::CommandButton || window_ != nullptr) return;
    // Drawn by us: the system's multi-line push buttons don't all wrap a caption alike.
    // Clicks reach the form as WM_COMMAND, so the button need not tell it of its birth. It
    // gets no font: an owner-drawn button never draws its own caption.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW;
    window_ = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"BUTTON", design_.caption, kStyle, place_.left, place_.top,
                              place_.right - place_.left, place_.bottom - place_.top, form, nullptr,
                              app::Instance(), nullptr);
}

void Control::Paint(HDC dc) const {
    if (design_.kind == ControlKind::CommandButton) return;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip_.left, clip_.top, clip_.right, clip_.bottom);
    IntersectClipRect(dc, place_.left, place_.top, place_.right, place_.bottom);
    FillRect(dc, &place_, CachedBrush(design_.backColor));
    if (design_.kind == ControlKind::PictureBox) {
        const HBITMAP bitmap = design_.picture != nullptr ? PictureBitmap(*design_.picture) : nullptr;
        if (bitmap != nullptr) {
            const SIZE size = PictureSize(*design_.picture);
            const HDC memory = CreateCompatibleDC(dc);
            const HGDIOBJ previous = SelectObject(memory, bitmap);
            BitBlt(dc, place_.left, place_.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);  // unscaled, 1:1
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    } else {
        // Label: caption centred across the box, from its top, wrapped between words.
        SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT text = place_;
        DrawTextW(dc, design_.caption, -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    RestoreDC(dc, saved);
}

void Control::PaintFace(HDC dc) const {
    if (design_.kind != ControlKind::CommandButton || window_ == nullptr) return;
    const LRESULT state = SendMessageW(window_, BM_GETSTATE, 0, 0);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, place_.left, place_.top, place_.right, place_.bottom);  // as its window would
    DrawFace(dc, place_, (state & BST_PUSHED) != 0, GetFocus() == window_);
    RestoreDC(dc, saved);
}

void Control::DrawItem(const DRAWITEMSTRUCT& item) const {
    DrawFace(item.hDC, item.rcItem, (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
}

void Control::DrawFace(HDC dc, const RECT& place, bool pushed, bool focused) const {
    RECT frame = place;
    if (focused) {
        // The focused button wears the dark outline of a default button.
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&frame, -1, -1);
    }
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));

    // Caption: centred both ways, wrapped between words, LF starting a new line.
    // Two lines fill a button 33 pixels high, so the lines are centred on the whole button.
    RECT text = place;
    InflateRect(&text, -4, 0);
    if (pushed) OffsetRect(&text, 1, 1);
    HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    constexpr UINT kFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT measure = text;
    const int height = DrawTextW(dc, design_.caption, -1, &measure, kFlags | DT_CALCRECT);
    text.top += ((text.bottom - text.top) - height) / 2;
    text.bottom = text.top + height;
    DrawTextW(dc, design_.caption, -1, &text, kFlags | DT_NOCLIP);
    SelectObject(dc, previous);
    if (focused) {
        RECT focus = frame;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace forms
