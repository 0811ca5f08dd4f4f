// A form: created without a window, loaded (window created hidden, controls placed) at the
// first access to a property or at Show, shown modally until it is unloaded. The buttons'
// windows are made, and the window is given its place and size, when the form is first shown.
#pragma once
#include <windows.h>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/design.h"

namespace forms {

// The window class of every top-level form window: an ANSI class (RegisterClassA).
inline constexpr char kFormWindowClass[] = "FormsForm6";

class Control;

class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    // Raises Initialize; a factory calls it right after construction.
    void Initialize();

    // Outer window position and size in twips (frame and caption included).
    float Top();
    float Left();
    float Width();
    float Height();
    void SetTop(float twips);
    void SetLeft(float twips);

    // Shows the form modally, without an owner; returns once it has been unloaded.
    void ShowModal();
    // Destroys the window and its controls; the modal show returns.
    void Unload();

    bool IsLoaded() const { return window_ != nullptr; }
    HWND Window() const { return window_; }

    // Creates the window, hidden, and places its controls, then raises Load; once only.
    void Load();

    static LRESULT CALLBACK WindowProcForClass(HWND, UINT, WPARAM, LPARAM);

protected:
    explicit Form(const FormDesign& design);

    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    // Click of a command button; index is its place in its control array, or -1.
    virtual void Click(std::string_view control, int index) { (void)control; (void)index; }

private:
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void CreateControls();
    void CreateButtonWindows();
    // The outer window rectangle, in pixels: until the show, the place the window will get.
    RECT Outer();
    // Moves the outer top left there, in pixels: the window at once if it is shown, else with the show.
    void MoveTo(const POINT& to);
    // The outer size, in pixels, that gives the design's client area with these styles.
    SIZE OuterSize(DWORD style, DWORD exStyle) const;
    std::vector<HWND> TabOrder() const;
    bool HandleTabKey(const MSG& msg);
    void FocusFirst();
    void OnCommand(HWND control, int code);
    // The control whose window this is; nullptr for none.
    const Control* ControlOf(HWND window) const;

    const FormDesign& design_;
    HWND window_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool loading_ = false;
    RECT place_{};  // until the show: the outer place and size the window gets with it
    std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace forms
