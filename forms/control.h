// One control of a loaded form: a command button (the system's BUTTON), a picture box or a
// label (our own classes). The window is a child of its container and goes with the form.
#pragma once
#include <windows.h>

#include "forms/design.h"

namespace forms {

inline constexpr wchar_t kPictureBoxClass[] = L"FormsPictureBox6";
inline constexpr wchar_t kLabelClass[] = L"FormsLabel6";

class Control {
public:
    // parent: the form's window or the window of the picture box that contains the control;
    // formFont: the font that a control without a font of its own shows.
    Control(const ControlDesign& design, HWND parent, const FontDesign& formFont);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesign& Design() const { return design_; }
    HWND Window() const { return window_; }
    bool CanTakeFocus() const { return design_.kind == ControlKind::CommandButton; }

    // WM_DRAWITEM of a command button, wherever it lies.
    static void DrawButton(const DRAWITEMSTRUCT& item);

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    void Paint(HDC dc, const RECT& client) const;

    const ControlDesign& design_;
    HFONT font_;
    HWND window_ = nullptr;
};

}  // namespace forms
