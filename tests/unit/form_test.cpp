// The forms run time against real windows: when a form loads, where it stands, how its
// modal show ends, and how the keyboard moves through its controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/screen.h"

namespace {

// A form with two buttons on the window and two inside a picture box, tab order across both.
const forms::FormDesign& TestDesign() {
    static const forms::FormDesign design{
        "Test form & friends",
        8250,
        5145,
        0x00FFFFFF,
        forms::FontDesign{L"Arial", 9.75f, 400, false},
        0,
        {
            forms::Button("btnA", 100, 100, 1200, 400, 2, L"A"),
            forms::Button("btnB", 100, 700, 1200, 400, 0, L"B\nsecond line"),
            forms::PictureBox("Picture1", 0, 0, 8295, 6015, 1, 0x00FFFFFF, nullptr, nullptr),
            forms::Inside(forms::Member(forms::Button("btnArr", 3000, 100, 1200, 400, 3, L"Zero"), 0), "Picture1"),
            forms::Inside(forms::Member(forms::Button("btnArr", 3000, 700, 1200, 400, 1, L"One"), 1), "Picture1"),
        }};
    return design;
}

// Twips to whole pixels as the forms define it: to the nearest pixel, a value exactly halfway
// going to the even one.
LONG Pixels(float twips, float twipsPerPixel) {
    return static_cast<LONG>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

struct Search {
    const wchar_t* caption;
    HWND found;
    static BOOL CALLBACK Visit(HWND child, LPARAM data) {
        auto* self = reinterpret_cast<Search*>(data);
        wchar_t text[64];
        GetWindowTextW(child, text, 64);
        if (std::wstring(text) != self->caption) return TRUE;
        self->found = child;
        return FALSE;
    }
};

BOOL CALLBACK CountWindow(HWND, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return TRUE;
}

class TestForm : public forms::Form {
public:
    TestForm() : Form(TestDesign()) {}
    std::vector<std::string> events;
    std::function<void(TestForm&, std::string_view, int)> onClick;

    HWND ButtonCaptioned(const wchar_t* caption) {
        Search search{caption, nullptr};
        EnumChildWindows(Window(), &Search::Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

protected:
    void Form_Initialize() override { events.push_back(IsLoaded() ? "Initialize:window" : "Initialize"); }
    void Form_Load() override {
        events.push_back(IsWindow(Window()) && !IsWindowVisible(Window()) ? "Load:hidden window" : "Load:?");
    }
    void Click(std::string_view control, int index) override {
        events.push_back(std::string(control) + "(" + std::to_string(index) + ")");
        if (onClick) onClick(*this, control, index);
    }
};

// Runs the steps one by one from a thread timer, inside whatever message loop is running.
class Script {
public:
    explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 30, &Script::Tick);
    }
    ~Script() { KillTimer(nullptr, timer_); current_ = nullptr; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_ == nullptr || current_->next_ >= current_->steps_.size()) return;
        current_->steps_[current_->next_++]();
    }
    static inline Script* current_ = nullptr;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
};

TEST(Form, InitializeComesFirstAndTheFirstPropertyAccessLoadsItHidden) {
    TestForm form;
    form.Initialize();
    EXPECT_FALSE(form.IsLoaded());
    const float height = form.Height();
    ASSERT_TRUE(form.IsLoaded());
    EXPECT_EQ(form.events, (std::vector<std::string>{"Initialize", "Load:hidden window"}));
    EXPECT_GT(height, 5145.0f);  // outer size: frame and caption included
    form.Width();
    EXPECT_EQ(form.events.size(), 2u);  // loaded once only
}

TEST(Form, ClientAreaIsTheDesignsAndWidthHeightAreTheOuterSize) {
    TestForm form;
    form.Initialize();
    const float width = form.Width();
    const float height = form.Height();
    RECT client{}, outer{};
    Script script({[&] {
        GetClientRect(form.Window(), &client);
        GetWindowRect(form.Window(), &outer);
        EXPECT_FLOAT_EQ(form.Width(), width);
        EXPECT_FLOAT_EQ(form.Height(), height);
        form.Unload();
    }});
    form.ShowModal();
    const float tx = forms::screen::TwipsPerPixelX(), ty = forms::screen::TwipsPerPixelY();
    EXPECT_EQ(client.right, Pixels(8250, tx));
    EXPECT_EQ(client.bottom, Pixels(5145, ty));
    EXPECT_FLOAT_EQ(width, static_cast<float>(outer.right - outer.left) * tx);
    EXPECT_FLOAT_EQ(height, static_cast<float>(outer.bottom - outer.top) * ty);
}

TEST(Form, CaptionIsTheDesigns) {
    TestForm form;
    form.Initialize();
    form.Load();
    char caption[64];
    GetWindowTextA(form.Window(), caption, 64);
    EXPECT_STREQ(caption, "Test form & friends");
}

TEST(Form, TopAndLeftAreTwipsOfTheOuterWindowNegativeIncluded) {
    // Beside whole pixels, twips that fall between two: at 15 twips per pixel -460 is -30.67
    // (-31), 1510 is 100.67 (101), -472.5 is -31.5 (-32), 1507.5 is 100.5 (100), -457.5 is -30.5
    // (-30); at 12 twips per pixel -450 is -37.5 (-38). Cutting the fraction off gets each wrong.
    const struct { float top, left; } rows[] = {
        {1500, 3000}, {-450, -1500}, {0, 0}, {-460, 1510}, {-472.5f, 1507.5f}, {1492.5f, -457.5f},
    };
    const float tx = forms::screen::TwipsPerPixelX(), ty = forms::screen::TwipsPerPixelY();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.top << ", " << row.left);
        const LONG top = Pixels(row.top, ty), left = Pixels(row.left, tx), movedTop = Pixels(row.top + 300, ty);
        TestForm form;
        form.Initialize();
        form.SetTop(row.top);
        form.SetLeft(row.left);
        // Read back from the window's place: whole pixels in twips.
        EXPECT_FLOAT_EQ(form.Top(), static_cast<float>(top) * ty);
        EXPECT_FLOAT_EQ(form.Left(), static_cast<float>(left) * tx);
        // The hidden window is placed with the show; a shown one moves at once.
        RECT shown{}, moved{};
        Script script({[&] {
            GetWindowRect(form.Window(), &shown);
            form.SetTop(row.top + 300);
            GetWindowRect(form.Window(), &moved);
            EXPECT_FLOAT_EQ(form.Top(), static_cast<float>(movedTop) * ty);
            EXPECT_FLOAT_EQ(form.Left(), static_cast<float>(left) * tx);
            form.Unload();
        }});
        form.ShowModal();
        EXPECT_EQ(shown.top, top);
        EXPECT_EQ(shown.left, left);
        EXPECT_EQ(moved.top, movedTop);
        EXPECT_EQ(moved.left, left);
    }
}

TEST(Form, ModalShowReturnsWhenAClickUnloadsTheForm) {
    TestForm form;
    form.Initialize();
    form.onClick = [](TestForm& f, std::string_view control, int) { if (control == "btnArr") f.Unload(); };
    Script script({[&] { EXPECT_TRUE(IsWindowVisible(form.Window())); },
                   [&] { SendMessageW(form.ButtonCaptioned(L"One"), BM_CLICK, 0, 0); }});
    form.ShowModal();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.events.back(), "btnArr(1)");
}

// Loading alone, as when a form is only measured, makes no button windows: they come with
// the first show, after Load has run.
TEST(Form, ButtonWindowsComeWithTheFirstShowNotWithLoad) {
    TestForm form;
    form.Initialize();
    form.Height();
    int whenLoaded = 0;
    EnumChildWindows(form.Window(), &CountWindow, reinterpret_cast<LPARAM>(&whenLoaded));
    int whenShown = 0;
    Script script({[&] {
        EnumChildWindows(form.Window(), &CountWindow, reinterpret_cast<LPARAM>(&whenShown));
        form.Unload();
    }});
    form.ShowModal();
    EXPECT_EQ(whenLoaded, 0);
    EXPECT_EQ(whenShown, 4);  // the four buttons; the picture box is painted by the form
}

TEST(Form, ADoubleClickIsTwoClicks) {
    TestForm form;
    form.Initialize();
    Script script({[&] {
                       const HWND button = form.ButtonCaptioned(L"A");
                       for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
                           SendMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
                       }
                   },
                   [&] { form.Unload(); }});
    form.ShowModal();
    EXPECT_EQ(std::count(form.events.begin(), form.events.end(), "btnA(-1)"), 2);
}

TEST(Form, TheSystemCloseCommandUnloadsTheForm) {
    TestForm form;
    form.Initialize();
    Script script({[&] { PostMessageW(form.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }});
    form.ShowModal();
    EXPECT_FALSE(form.IsLoaded());
}

TEST(Form, TabMovesInTabIndexOrderAcrossContainersAndSpaceClicks) {
    TestForm form;
    form.Initialize();
    std::vector<std::wstring> focus;
    auto record = [&] {
        wchar_t text[64] = L"";
        GetWindowTextW(GetFocus(), text, 64);
        focus.push_back(text);
    };
    auto press = [&](WPARAM key) {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
        PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000000);
    };
    form.onClick = [](TestForm& f, std::string_view, int) { f.Unload(); };
    Script script({record, [&] { press(VK_TAB); }, record, [&] { press(VK_TAB); }, record,
                   [&] { press(VK_TAB); }, record, [&] { press(VK_TAB); }, record, [&] { press(VK_SPACE); }});
    form.ShowModal();
    // B (0), One (1), A (2), Zero (3), then round to B; the picture box takes no focus.
    EXPECT_EQ(focus, (std::vector<std::wstring>{L"B\nsecond line", L"One", L"A", L"Zero", L"B\nsecond line"}));
    EXPECT_EQ(form.events.back(), "btnB(-1)");
}

// Picture boxes and labels are painted by the form: bottom-most first, each clipped to its
// containers, under the buttons.
const forms::FormDesign& LayeredDesign() {
    static const forms::FontDesign font{L"Arial", 9.75f, 400, false};
    static const forms::FormDesign design{
        "Layers",
        4500,
        3000,
        0x00FFFFFF,
        font,
        0,
        {
            // On the form, above Picture1: green, overlapping Picture1's red label.
            forms::PictureBox("Picture3", 1500, 1500, 1500, 1500, 2, 0x0000FF00, nullptr, nullptr),
            forms::PictureBox("Picture1", 0, 0, 3000, 3000, 0, 0x00FF0000, nullptr, nullptr),  // blue
            // Inside Picture1: a small box whose red label reaches beyond it and is cut there.
            forms::Inside(forms::PictureBox("Picture2", 300, 300, 1500, 1500, 1, 0x00FFFF00, nullptr, nullptr),
                          "Picture1"),
            forms::Inside(forms::Label("Label1", 750, 750, 3000, 3000, 3, L"", &font, 0x000000FF), "Picture2"),
        }};
    return design;
}

class LayeredForm : public forms::Form {
public:
    LayeredForm() : Form(LayeredDesign()) {}
};

TEST(Form, PictureBoxesAndLabelsPaintInZOrderClippedToTheirContainers) {
    LayeredForm form;
    form.Initialize();
    std::vector<COLORREF> seen;
    const float tx = forms::screen::TwipsPerPixelX(), ty = forms::screen::TwipsPerPixelY();
    auto at = [&](int xTwips, int yTwips) {
        HDC dc = GetDC(form.Window());
        seen.push_back(GetPixel(dc, static_cast<int>(static_cast<float>(xTwips) / tx),
                                static_cast<int>(static_cast<float>(yTwips) / ty)));
        ReleaseDC(form.Window(), dc);
    };
    Script script({[&] {
        UpdateWindow(form.Window());
        at(150, 150);    // Picture1 alone
        at(600, 600);    // Picture2 inside it
        at(1200, 1200);  // the label inside Picture2
        at(1900, 1000);  // the label beyond Picture2: cut, Picture1 shows
        at(2400, 2400);  // Picture3 above Picture1
        at(3600, 600);   // the form beyond Picture1
        form.Unload();
    }});
    form.ShowModal();
    EXPECT_EQ(seen, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255),
                                           RGB(0, 255, 0), RGB(255, 255, 255)}));
}

// What a window shows of its client area, pixel by pixel.
std::vector<std::uint32_t> Capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const HDC dc = GetDC(window);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> shown(pixels, pixels + client.right * client.bottom);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return shown;
}

int buttonPaints = 0;

LRESULT CALLBACK CountButtonPaints(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    char name[16] = "";
    if (code == HC_ACTION && msg->message == WM_PAINT && GetClassNameA(msg->hwnd, name, sizeof name) &&
        lstrcmpiA(name, "Button") == 0) {
        ++buttonPaints;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The form paints the buttons' faces with the rest, in one pass, so the buttons have nothing
// left to paint when it is shown; a face it paints is the one the button paints itself, with
// the focus or without.
TEST(Form, TheFormPaintsTheButtonsFacesAsTheyPaintThemselves) {
    TestForm form;
    form.Initialize();
    buttonPaints = 0;
    const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &CountButtonPaints, nullptr, GetCurrentThreadId());
    int paintsAtShow = -1;
    std::vector<std::wstring> checked;
    Script script({[&] {
        paintsAtShow = buttonPaints;
        for (const wchar_t* caption : {L"B\nsecond line", L"A"}) {
            const HWND button = form.ButtonCaptioned(caption);
            if (button == nullptr) continue;
            const bool focused = GetFocus() == button;
            InvalidateRect(form.Window(), nullptr, FALSE);  // the form paints the face
            UpdateWindow(form.Window());
            const std::vector<std::uint32_t> byForm = Capture(button);
            InvalidateRect(button, nullptr, FALSE);  // the button paints itself
            UpdateWindow(button);
            const std::vector<std::uint32_t> byButton = Capture(button);
            EXPECT_TRUE(byForm == byButton) << "face of " << (focused ? "the focused button" : "a button");
            checked.push_back(caption);
        }
        form.Unload();
    }});
    form.ShowModal();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(paintsAtShow, 0);
    EXPECT_EQ(checked.size(), 2u);
}

TEST(Form, RepeatedLoadsLeaveNoWindowBehind) {
    for (int i = 0; i < 100; ++i) {
        TestForm form;
        form.Initialize();
        form.Height();
        form.Unload();
    }
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&windows));
    EXPECT_LE(windows, 1);  // at most an IME window of the system
}

}  // namespace
