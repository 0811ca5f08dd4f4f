#include "forms/control.h"

#include <cmath>

#include "forms/app.h"
#include "forms/gdi_cache.h"
#include "forms/picture.h"
#include "forms/screen.h"

namespace forms {
namespace {

int ToPixels(int twips, float twipsPerPixel) {
    return static_cast<int>(std::lrint(static_cast<float>(twips) / twipsPerPixel));
}

void RegisterOwnClasses(WNDPROC procedure) {
    static bool registered = false;
    if (registered) return;
    for (const wchar_t* name : {kPictureBoxClass, kLabelClass}) {
        WNDCLASSW window{};
        window.lpfnWndProc = procedure;
        window.hInstance = app::Instance();
        window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        window.lpszClassName = name;
        RegisterClassW(&window);
    }
    registered = true;
}

}  // namespace

Control::Control(const ControlDesign& design, HWND parent, const FontDesign& formFont)
    : design_(design), font_(CachedFont(design.font ? *design.font : formFont)) {
    const float tx = screen::TwipsPerPixelX();
    const float ty = screen::TwipsPerPixelY();
    const int x = ToPixels(design.left, tx);
    const int y = ToPixels(design.top, ty);
    const int width = ToPixels(design.width, tx);
    const int height = ToPixels(design.height, ty);

    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const wchar_t* className = kPictureBoxClass;
    switch (design.kind) {
    case ControlKind::CommandButton:
        className = L"BUTTON";
        // Drawn by us: the system's multi-line push buttons don't all wrap a caption alike.
        style |= WS_TABSTOP | BS_OWNERDRAW;
        break;
    case ControlKind::PictureBox:
        style |= WS_CLIPCHILDREN;
        break;
    case ControlKind::Label:
        className = kLabelClass;
        break;
    }
    RegisterOwnClasses(&Control::WindowProc);
    window_ = CreateWindowExW(0, className, design.caption, style, x, y, width, height, parent, nullptr,
                              app::Instance(), const_cast<Control*>(this));
    if (window_ == nullptr) return;
    if (design.kind == ControlKind::CommandButton) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void Control::Paint(HDC dc, const RECT& client) const {
    FillRect(dc, &client, CachedBrush(design_.backColor));
    if (design_.kind == ControlKind::PictureBox) {
        if (design_.picture == nullptr) return;
        HBITMAP bitmap = PictureBitmap(*design_.picture);
        const SIZE size = PictureSize(*design_.picture);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(dc, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);  // unscaled, 1:1
        SelectObject(memory, previous);
        DeleteDC(memory);
        return;
    }
    // Label: caption centred across the box, from its top, wrapped between words.
    HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = client;
    DrawTextW(dc, design_.caption, -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
}

void Control::DrawButton(const DRAWITEMSTRUCT& item) {
    const auto* self = reinterpret_cast<const Control*>(GetWindowLongPtrW(item.hwndItem, GWLP_USERDATA));
    if (self == nullptr) return;
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (focused) {
        // The focused button wears the dark outline of a default button.
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&frame, -1, -1);
    }
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));

    // Caption: centred both ways, wrapped between words, LF starting a new line.
    // Two lines fill a button 33 pixels high, so the lines are centred on the whole button.
    RECT text = item.rcItem;
    InflateRect(&text, -4, 0);
    if (pushed) OffsetRect(&text, 1, 1);
    HGDIOBJ previous = SelectObject(dc, self->font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    constexpr UINT kFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT measure = text;
    const int height = DrawTextW(dc, self->design_.caption, -1, &measure, kFlags | DT_CALCRECT);
    text.top += ((text.bottom - text.top) - height) / 2;
    text.bottom = text.top + height;
    DrawTextW(dc, self->design_.caption, -1, &text, kFlags | DT_NOCLIP);
    SelectObject(dc, previous);
    if (focused) {
        RECT focus = frame;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK Control::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole box
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        if (self != nullptr) self->Paint(dc, client);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_COMMAND:
        // Buttons inside a picture box report to the form.
        return SendMessageW(GetParent(window), message, wParam, lParam);
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace forms
