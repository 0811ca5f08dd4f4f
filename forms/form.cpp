#include "forms/form.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/app.h"
#include "forms/control.h"
#include "forms/gdi_cache.h"
#include "forms/screen.h"

namespace forms {
namespace {

// Fixed frame, no control box. Not clipping its children: the form paints the buttons' faces too.
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kFormExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;   // fixed tool window, no taskbar button

int ToPixels(float twips, float twipsPerPixel) {
    return static_cast<int>(std::lrint(twips / twipsPerPixel));
}

HICON LoadAppIcon(int resource, int sizeMetricX, int sizeMetricY) {
    if (resource == 0) return nullptr;
    return static_cast<HICON>(LoadImageW(app::Instance(), MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                         GetSystemMetrics(sizeMetricX), GetSystemMetrics(sizeMetricY),
                                         LR_SHARED));
}

// The class carries the icon of the first form that loads: a program's forms share one icon.
void RegisterFormClass(int iconResource) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = &Form::WindowProcForClass;
    window.hInstance = app::Instance();
    window.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    window.hIcon = LoadAppIcon(iconResource, SM_CXICON, SM_CYICON);
    window.hIconSm = LoadAppIcon(iconResource, SM_CXSMICON, SM_CYSMICON);
    window.lpszClassName = kFormWindowClass;
    RegisterClassExA(&window);
    registered = true;
}

const ControlDesign* Find(const FormDesign& form, const char* name) {
    if (name == nullptr) return nullptr;
    for (const ControlDesign& control : form.controls) {
        if (control.kind == ControlKind::PictureBox && std::strcmp(control.name, name) == 0) return &control;
    }
    return nullptr;
}

// The controls in `container` and, before each, those inside it: topmost first across
// containers, as windows nested in windows would lie.
void AppendTopmostFirst(const FormDesign& form, const char* container, std::vector<const ControlDesign*>* order) {
    for (const ControlDesign& control : form.controls) {
        const bool here = container == nullptr ? Find(form, control.container) == nullptr
                                               : control.container != nullptr &&
                                                     std::strcmp(control.container, container) == 0;
        if (!here) continue;
        if (control.kind == ControlKind::PictureBox) AppendTopmostFirst(form, control.name, order);
        order->push_back(&control);
    }
}

struct Placement {
    RECT place;  // in the form's client area, pixels
    RECT clip;   // what the containers leave visible
};

Placement PlaceOf(const FormDesign& form, const ControlDesign& control, float tx, float ty) {
    Placement outer{{0, 0, 0, 0}, {0, 0, 0x3FFFFFFF, 0x3FFFFFFF}};
    if (const ControlDesign* container = Find(form, control.container)) {
        const Placement around = PlaceOf(form, *container, tx, ty);
        outer.place = around.place;
        IntersectRect(&outer.clip, &around.clip, &around.place);
    }
    const int x = outer.place.left + ToPixels(static_cast<float>(control.left), tx);
    const int y = outer.place.top + ToPixels(static_cast<float>(control.top), ty);
    const int width = ToPixels(static_cast<float>(control.width), tx);
    const int height = ToPixels(static_cast<float>(control.height), ty);
    return {{x, y, x + width, y + height}, outer.clip};
}

}  // namespace

Form::Form(const FormDesign& design) : design_(design) {}

Form::~Form() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void Form::Initialize() { Form_Initialize(); }

void Form::Load() {
    if (window_ != nullptr || loading_) return;
    loading_ = true;
    RegisterFormClass(design_.iconResource);
    const SIZE size = OuterSize(kFormStyle, kFormExStyle);
    const HWND window = CreateWindowExA(kFormExStyle, kFormWindowClass, design_.caption.c_str(), kFormStyle, 0, 0,
                                        size.cx, size.cy, nullptr, nullptr, app::Instance(), this);
    if (window == nullptr) {
        loading_ = false;
        return;
    }
    CreateControls();
    loading_ = false;
    Form_Load();
    if (window_ == nullptr) return;
    // Whatever happened to the styles during creation, the client area is the design's. The
    // window gets that size, and the place given meanwhile, with the show.
    const SIZE outer = OuterSize(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
    place_ = {0, 0, outer.cx, outer.cy};
}

SIZE Form::OuterSize(DWORD style, DWORD exStyle) const {
    RECT outer{0, 0, ToPixels(static_cast<float>(design_.clientWidth), screen::TwipsPerPixelX()),
               ToPixels(static_cast<float>(design_.clientHeight), screen::TwipsPerPixelY())};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

RECT Form::Outer() {
    Load();
    if (window_ == nullptr || !IsWindowVisible(window_)) return place_;
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
}

void Form::MoveTo(const POINT& to) {
    Load();
    if (window_ == nullptr) return;
    if (!IsWindowVisible(window_)) {
        OffsetRect(&place_, to.x - place_.left, to.y - place_.top);
        return;
    }
    SetWindowPos(window_, nullptr, to.x, to.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Form::CreateControls() {
    // Topmost first: the form paints them from the back, and each new button window goes
    // below the ones made before it, which gives the design's z-order.
    std::vector<const ControlDesign*> order;
    AppendTopmostFirst(design_, nullptr, &order);
    const float tx = screen::TwipsPerPixelX();
    const float ty = screen::TwipsPerPixelY();
    for (const ControlDesign* design : order) {
        const Placement placement = PlaceOf(design_, *design, tx, ty);
        controls_.push_back(
            std::make_unique<Control>(*design, placement.place, placement.clip, design_.font));
    }
}

void Form::CreateButtonWindows() {
    for (const auto& control : controls_) control->CreateWindowOn(window_);
}

float Form::Top() { return static_cast<float>(Outer().top) * screen::TwipsPerPixelY(); }

float Form::Left() { return static_cast<float>(Outer().left) * screen::TwipsPerPixelX(); }

float Form::Width() {
    const RECT r = Outer();
    return static_cast<float>(r.right - r.left) * screen::TwipsPerPixelX();
}

float Form::Height() {
    const RECT r = Outer();
    return static_cast<float>(r.bottom - r.top) * screen::TwipsPerPixelY();
}

void Form::SetTop(float twips) { MoveTo({Outer().left, ToPixels(twips, screen::TwipsPerPixelY())}); }

void Form::SetLeft(float twips) { MoveTo({ToPixels(twips, screen::TwipsPerPixelX()), Outer().top}); }

void Form::ShowModal() {
    Load();
    if (window_ == nullptr) return;
    // A form that is only measured never needs its buttons; made here, they also come after
    // whatever Load has set up or ended, such as a hook that watches every message.
    CreateButtonWindows();
    // Place, size, frame and show in one call: under Wine each costs a round trip to the
    // server and to X.
    SetWindowPos(window_, HWND_TOP, place_.left, place_.top, place_.right - place_.left, place_.bottom - place_.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    FocusFirst();
    MSG msg;
    while (window_ != nullptr) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) app::End();  // WM_QUIT: nothing of ours posts it
        if (HandleTabKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Form::Unload() {
    if (window_ != nullptr) DestroyWindow(window_);
}

std::vector<HWND> Form::TabOrder() const {
    std::vector<const Control*> focusable;
    for (const auto& control : controls_) {
        if (control->CanTakeFocus() && control->Window() != nullptr) focusable.push_back(control.get());
    }
    std::stable_sort(focusable.begin(), focusable.end(), [](const Control* a, const Control* b) {
        return a->Design().tabIndex < b->Design().tabIndex;
    });
    std::vector<HWND> order;
    for (const Control* control : focusable) order.push_back(control->Window());
    return order;
}

void Form::FocusFirst() {
    const std::vector<HWND> order = TabOrder();
    if (!order.empty()) SetFocus(order.front());
}

bool Form::HandleTabKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    const std::vector<HWND> order = TabOrder();
    if (order.empty()) return true;
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    const auto current = std::find(order.begin(), order.end(), GetFocus());
    std::size_t next = 0;
    if (current == order.end()) {
        next = backwards ? order.size() - 1 : 0;
    } else {
        const std::size_t at = static_cast<std::size_t>(current - order.begin());
        next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    SetFocus(order[next]);
    return true;
}

void Form::OnCommand(HWND control, int code) {
    // An owner-drawn button reports the second click of a double-click on its own.
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return;
    if (const Control* clicked = ControlOf(control)) Click(clicked->Design().name, clicked->Design().index);
}

const Control* Form::ControlOf(HWND window) const {
    if (window == nullptr) return nullptr;
    for (const auto& control : controls_) {
        if (control->Window() == window) return control.get();
    }
    return nullptr;
}

LRESULT CALLBACK Form::WindowProcForClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<Form*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's frames.
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;
    switch (message) {
    case WM_COMMAND:
        OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (const Control* control = ControlOf(item.hwndItem)) control->DrawItem(item);
        return TRUE;
    }
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers the whole client area
    case WM_PAINT: {
        // One pass paints all that lies in the update region, the buttons' faces over the rest,
        // and leaves the buttons nothing to paint there: under Wine each window's own paint
        // costs a round trip and a flush to the screen.
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(window, region, FALSE);
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, CachedBrush(design_.backColor));
        // Bottom-most first; the buttons are windows, above all the rest.
        for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) (*control)->Paint(dc);
        for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) (*control)->PaintFace(dc);
        EndPaint(window, &paint);
        RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN);
        DeleteObject(region);
        return 0;
    }
    case WM_ACTIVATE:
        // Keep the focus on a control across deactivation (message boxes, other programs).
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus)) lastFocus_ = focus;
        } else {
            if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(window, lastFocus_)) {
                SetFocus(lastFocus_);
            } else {
                FocusFirst();
            }
        }
        return 0;
    case WM_GETICON:
        // The icons are the class's (no WM_SETICON: under Wine each one redoes the frame's icon).
        return static_cast<LRESULT>(GetClassLongPtrA(window, wParam == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    case WM_CLOSE:
        Unload();  // the system close command ends the visit like Unload
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) app::End();  // never keep a logoff or shutdown waiting
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        controls_.clear();
        lastFocus_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace forms
