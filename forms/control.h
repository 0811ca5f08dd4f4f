// One control of a loaded form. A command button is a window of the system's BUTTON class, a
// child of the form window wherever its container is (the form draws its look); picture boxes
// and labels have no window: the form paints them, bottom-most first.
#pragma once
#include <windows.h>

#include "forms/design.h"

namespace forms {

class Control {
public:
    // place: where it lies in the form's client area, in pixels; clip: what its containers
    // leave visible of it. formFont: the font that a control without a font of its own shows.
    // A button's window comes with CreateWindowOn.
    Control(const ControlDesign& design, const RECT& place, const RECT& clip, const FontDesign& formFont);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesign& Design() const { return design_; }
    HWND Window() const { return window_; }
    bool CanTakeFocus() const { return design_.kind == ControlKind::CommandButton; }

    // A command button's window, a child of the form's window, placed below the windows
    // made before it; nothing for the other kinds.
    void CreateWindowOn(HWND form);

    // Paints a picture box or a label into the form's client area; nothing for a button.
    void Paint(HDC dc) const;
    // Paints a command button's face, as it is now, into the form's client area where its
    // window lies; nothing for the other kinds or before the window exists.
    void PaintFace(HDC dc) const;
    // WM_DRAWITEM of the command button's window.
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    void DrawFace(HDC dc, const RECT& place, bool pushed, bool focused) const;

    const ControlDesign& design_;
    HFONT font_;
    RECT place_;
    RECT clip_;
    HWND window_ = nullptr;
};

}  // namespace forms
