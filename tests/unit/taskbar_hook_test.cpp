// The taskbar-button hook against real windows and a real hook under Wine: windows of listed
// and unlisted classes are created while the hook is installed for this thread, messages are
// pumped, and then the window's extended style and procedure are checked, as well as what the
// window's own procedure saw.
#include "app/taskbar_hook.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

#include "forms/control.h"
#include "forms/design.h"
#include "forms/form.h"

using namespace Module1;

namespace {

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// ---- the window's own procedure, and what it saw -------------------------------------------
// Test procedures and hooks are noexcept: no exception may leave them into the system.

struct Record {  // a creation record with its strings copied out
    CREATESTRUCTA cs{};
    std::string name, cls;
};

Record Capture(LPARAM lParam) {
    Record r;
    std::memcpy(&r.cs, reinterpret_cast<const void*>(lParam), sizeof r.cs);
    r.name = r.cs.lpszName ? r.cs.lpszName : "";
    r.cls = HIWORD(reinterpret_cast<UINT_PTR>(r.cs.lpszClass)) ? r.cs.lpszClass : "";
    return r;
}

struct OldProcLog {
    // set by the test
    LONG exStyleForNcCreate = 0;  // written into the window at WM_NCCREATE when not 0
    LRESULT createResult = 0;     // what WM_CREATE returns
    // seen by the procedure
    int creates = 0;
    Record atNcCreate, atCreate;
    LONG exStyleAtCreate = 0;
    LONG procAtCreate = 0;
    LONG procAtExStyleChange = 0;  // GWL_WNDPROC when WM_STYLECHANGED came for the extended style
};
OldProcLog g_old;

constexpr UINT kProbe = WM_APP + 7;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    switch (msg) {
    case WM_NCCREATE:
        g_old.atNcCreate = Capture(lParam);
        if (g_old.exStyleForNcCreate != 0) SetWindowLongA(hwnd, GWL_EXSTYLE, g_old.exStyleForNcCreate);
        break;
    case WM_CREATE:
        ++g_old.creates;
        g_old.atCreate = Capture(lParam);
        g_old.exStyleAtCreate = GetWindowLongA(hwnd, GWL_EXSTYLE);
        g_old.procAtCreate = GetWindowLongA(hwnd, GWL_WNDPROC);
        return g_old.createResult;
    case WM_STYLECHANGED:
        if (static_cast<int>(wParam) == GWL_EXSTYLE) g_old.procAtExStyleChange = GetWindowLongA(hwnd, GWL_WNDPROC);
        break;
    case kProbe:
        return static_cast<LRESULT>(wParam * 3 + static_cast<WPARAM>(lParam));
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A procedure that no window has: OldWndProc holds it to show that nothing overwrote it.
LRESULT CALLBACK SentinelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const LONG kRecordingProc = reinterpret_cast<LONG>(&RecordingProc);

// ---- owned handles -----------------------------------------------------------------------

class WindowClass {
public:
    // ANSI, as the page windows' class.
    WindowClass(std::string name, WNDPROC proc) : name_(std::move(name)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = Module();
        wc.lpszClassName = name_.c_str();
        atom_ = RegisterClassA(&wc);
    }
    ~WindowClass() {
        if (atom_ != 0) UnregisterClassA(name_.c_str(), Module());
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    bool registered() const { return atom_ != 0; }

private:
    std::string name_;
    ATOM atom_ = 0;
};

struct WindowDestroyer {
    void operator()(HWND hwnd) const { DestroyWindow(hwnd); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

int g_createParam;

Window CreateTestWindow(const std::string& cls, DWORD exStyle, DWORD style = WS_POPUP,
                        HWND parent = nullptr) {
    Window w(CreateWindowExA(exStyle, cls.c_str(), "page", style, 10, 20, 300, 200, parent,
                             nullptr, Module(), &g_createParam));
    PumpMessages();
    return w;
}

// Our hook, for the span of one action.
struct TaskbarHookScope {
    TaskbarHookScope() { StartTaskbarHook(); }
    ~TaskbarHookScope() { StopTaskbarHook(); }
};

// Another WH_CALLWNDPROC hook on this thread.
class ThreadHook {
public:
    explicit ThreadHook(HOOKPROC proc)
        : hook_(SetWindowsHookExA(WH_CALLWNDPROC, proc, nullptr, GetCurrentThreadId())) {}
    ~ThreadHook() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;
    HHOOK get() const { return hook_; }

private:
    HHOOK hook_;
};

class TaskbarHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_old = OldProcLog{};
        OldWndProc = nullptr;
        ASSERT_EQ(HookHandle, nullptr);
    }
    void TearDown() override {
        StopTaskbarHook();
        OldWndProc = nullptr;
        PumpMessages();
    }

    // The record the old procedure got at WM_CREATE: the one it got at WM_NCCREATE, but for
    // the extended style.
    static void ExpectRecordKeptBut(DWORD exStyle) {
        const CREATESTRUCTA& before = g_old.atNcCreate.cs;
        const CREATESTRUCTA& after = g_old.atCreate.cs;
        EXPECT_EQ(after.dwExStyle, exStyle);
        EXPECT_EQ(after.lpCreateParams, before.lpCreateParams);
        EXPECT_EQ(after.lpCreateParams, &g_createParam);
        EXPECT_EQ(after.hInstance, before.hInstance);
        EXPECT_EQ(after.hMenu, before.hMenu);
        EXPECT_EQ(after.hwndParent, before.hwndParent);
        EXPECT_EQ(after.cy, before.cy);
        EXPECT_EQ(after.cx, before.cx);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.style, before.style);
        EXPECT_EQ(g_old.atCreate.name, "page");
        EXPECT_EQ(g_old.atCreate.cls, g_old.atNcCreate.cls);
    }
};

// ---- a page window's WM_CREATE -----------------------------------------------------------

struct StyleRow {
    const char* what;
    DWORD style;
    DWORD exIn;
    DWORD exOut;
};

TEST_F(TaskbarHookTest, PageWindowGetsAppWindowStyleAndKeepsItsProcedure) {
    const StyleRow rows[] = {
        {"tool window", WS_POPUP, WS_EX_TOOLWINDOW, WS_EX_APPWINDOW},
        {"tool window with other bits", WS_POPUP,
         WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT,
         WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT},
        {"both bits", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, WS_EX_APPWINDOW},
        {"already an application window", WS_POPUP, WS_EX_APPWINDOW | WS_EX_ACCEPTFILES,
         WS_EX_APPWINDOW | WS_EX_ACCEPTFILES},
        {"neither bit", WS_POPUP, 0, WS_EX_APPWINDOW},
        {"fixed tool window with caption", WS_CAPTION | WS_SYSMENU,
         WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE},
    };
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    ASSERT_TRUE(page.registered());
    for (const StyleRow& row : rows) {
        SCOPED_TRACE(row.what);
        g_old = OldProcLog{};
        Window w;
        {
            TaskbarHookScope hook;
            ASSERT_NE(HookHandle, nullptr);
            w = CreateTestWindow(forms::kFormWindowClass, row.exIn, row.style);
        }
        ASSERT_NE(w.get(), nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w.get(), GWL_EXSTYLE)), row.exOut);
        EXPECT_EQ(GetWindowLongA(w.get(), GWL_WNDPROC), kRecordingProc);
        EXPECT_EQ(OldWndProc, &RecordingProc);
        // The old procedure was back in place when the style changed, and it got WM_CREATE
        // once, with the new style both on the window and in the record.
        EXPECT_EQ(g_old.procAtExStyleChange, kRecordingProc);
        EXPECT_EQ(g_old.creates, 1);
        EXPECT_EQ(g_old.procAtCreate, kRecordingProc);
        EXPECT_EQ(static_cast<DWORD>(g_old.exStyleAtCreate), row.exOut);
        ExpectRecordKeptBut(row.exOut);
        // Later messages reach the old procedure directly.
        EXPECT_EQ(SendMessageA(w.get(), kProbe, 2, 5), 11);
    }
}

TEST_F(TaskbarHookTest, EveryListedClassIsTreated) {
    const TextArray& list = FormWindowClasses;
    for (int i = list.lbound; i <= list.ubound; ++i) {
        const std::string name(list.items[i - list.lbound]);
        SCOPED_TRACE("entry " + std::to_string(i) + ": " + name);
        WindowClass cls(name, &RecordingProc);
        ASSERT_TRUE(cls.registered());
        Window w;
        {
            TaskbarHookScope hook;
            w = CreateTestWindow(name, WS_EX_TOOLWINDOW);
        }
        ASSERT_NE(w.get(), nullptr);
        EXPECT_EQ(GetWindowLongA(w.get(), GWL_EXSTYLE), WS_EX_APPWINDOW);
        EXPECT_EQ(GetWindowLongA(w.get(), GWL_WNDPROC), kRecordingProc);
    }
}

TEST_F(TaskbarHookTest, NewStyleComesFromTheWindowNotFromTheRecord) {
    // The old procedure changes the window's extended style at WM_NCCREATE, so at WM_CREATE
    // the window's style and the record's dwExStyle differ.
    struct Row {
        const char* what;
        DWORD created;
        LONG atNcCreate;
        DWORD expected;
    } rows[] = {
        {"bit added to the window", WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES,
         WS_EX_APPWINDOW | WS_EX_ACCEPTFILES},
        {"bit taken from the window", WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES, WS_EX_TOOLWINDOW,
         WS_EX_APPWINDOW},
    };
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    ASSERT_TRUE(page.registered());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_old = OldProcLog{};
        g_old.exStyleForNcCreate = row.atNcCreate;
        Window w;
        {
            TaskbarHookScope hook;
            w = CreateTestWindow(forms::kFormWindowClass, row.created);
        }
        ASSERT_NE(w.get(), nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w.get(), GWL_EXSTYLE)), row.expected);
        ExpectRecordKeptBut(row.expected);
    }
}

TEST_F(TaskbarHookTest, CreationRefusedByTheOldProcedureStaysRefused) {
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    ASSERT_TRUE(page.registered());
    g_old.createResult = -1;
    Window w;
    {
        TaskbarHookScope hook;
        w = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    }
    EXPECT_EQ(w.get(), nullptr);
    EXPECT_EQ(g_old.creates, 1);
    EXPECT_EQ(g_old.procAtCreate, kRecordingProc);
    EXPECT_EQ(g_old.exStyleAtCreate, WS_EX_APPWINDOW);
    EXPECT_EQ(g_old.atCreate.cs.dwExStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
}

TEST_F(TaskbarHookTest, TaskbarWndProcPassesOtherMessagesOnUntouched) {
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    Window w = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    ASSERT_NE(w.get(), nullptr);
    OldWndProc = &RecordingProc;
    EXPECT_EQ(TaskbarWndProc(w.get(), kProbe, 4, 100), 112);
    EXPECT_EQ(GetWindowLongA(w.get(), GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongA(w.get(), GWL_WNDPROC), kRecordingProc);
}

// ---- windows the hook leaves alone -------------------------------------------------------

TEST_F(TaskbarHookTest, UnlistedClassNamesAreLeftAlone) {
    const std::string kLong = std::string(forms::kFormWindowClass) + std::string(190, 'x');
    const std::string rows[] = {
        "formsform6", "FORMSFORM6", "FormsForm6 ", "FormsForm6X", " FormsForm6", kLong,
    };
    for (const std::string& name : rows) {
        SCOPED_TRACE(name.size() > 40 ? "a name of " + std::to_string(name.size()) + " characters"
                                      : "\"" + name + "\"");
        WindowClass cls(name, &RecordingProc);
        ASSERT_TRUE(cls.registered());
        g_old = OldProcLog{};
        OldWndProc = &SentinelProc;
        Window w;
        {
            TaskbarHookScope hook;
            w = CreateTestWindow(name, WS_EX_TOOLWINDOW);
        }
        ASSERT_NE(w.get(), nullptr);
        EXPECT_EQ(GetWindowLongA(w.get(), GWL_EXSTYLE), WS_EX_TOOLWINDOW);
        EXPECT_EQ(GetWindowLongA(w.get(), GWL_WNDPROC), kRecordingProc);
        EXPECT_EQ(OldWndProc, &SentinelProc);
        EXPECT_EQ(g_old.atCreate.cs.dwExStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    }
}

TEST_F(TaskbarHookTest, ButtonsOfAPageAreLeftAlone) {
    // A command button is the one control of our forms run time that has a window, of the
    // system's BUTTON class; picture boxes and labels have none.
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    Window parent = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    ASSERT_NE(parent.get(), nullptr);
    const forms::ControlDesign design = forms::Button("btnTest", 150, 150, 1215, 495, 0, L"Test");
    const forms::FontDesign font{L"Arial", 9.75f, 400, false};
    const RECT place{10, 10, 91, 43};
    // What the button is like when no hook is about.
    forms::Control plain(design, place, place, font);
    plain.CreateWindowOn(parent.get());
    ASSERT_NE(plain.Window(), nullptr);
    const LONG_PTR plainProc = GetWindowLongPtrW(plain.Window(), GWLP_WNDPROC);
    const LONG plainEx = GetWindowLongA(plain.Window(), GWL_EXSTYLE);

    OldWndProc = &SentinelProc;
    forms::Control hooked(design, place, place, font);
    {
        TaskbarHookScope hook;
        hooked.CreateWindowOn(parent.get());
        PumpMessages();
    }
    ASSERT_NE(hooked.Window(), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(hooked.Window(), GWLP_WNDPROC), plainProc);
    EXPECT_EQ(GetWindowLongA(hooked.Window(), GWL_EXSTYLE), plainEx);
    EXPECT_EQ(OldWndProc, &SentinelProc);
}

TEST_F(TaskbarHookTest, WindowsOfOtherThreadsAreLeftAlone) {
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    TaskbarHookScope hook;
    ASSERT_NE(HookHandle, nullptr);
    LONG exStyle = 0;
    std::thread other([&exStyle] {
        Window w = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
        exStyle = w ? GetWindowLongA(w.get(), GWL_EXSTYLE) : -1;
    });
    other.join();
    EXPECT_EQ(exStyle, WS_EX_TOOLWINDOW);
}

// ---- the hook procedure inside a chain ---------------------------------------------------
//
// The system never calls a WH_CALLWNDPROC hook with a negative code, so a driving hook calls
// TaskbarHookProc from inside the chain with the arguments of a row; the hook installed before
// it records what CallNextHookEx hands on and answers with a result of its own.

constexpr UINT kDrive = WM_APP + 9;
constexpr LRESULT kNextResult = 0x5EED;

struct NextHookLog {
    bool armed = false;
    int calls = 0;
    int nCode = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
} g_next;

struct DriveCall {
    bool pending = false;
    int nCode = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
} g_drive;

LRESULT CALLBACK NextHook(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
    if (g_next.armed) {
        ++g_next.calls;
        g_next.nCode = nCode;
        g_next.wParam = wParam;
        g_next.lParam = lParam;
        return kNextResult;
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK DrivingHook(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
    if (nCode == HC_ACTION && g_drive.pending &&
        reinterpret_cast<const CWPSTRUCT*>(lParam)->message == kDrive) {
        g_drive.pending = false;
        g_next.armed = true;
        g_drive.result = TaskbarHookProc(g_drive.nCode, g_drive.wParam, g_drive.lParam);
        g_next.armed = false;
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(TaskbarHookTest, HookProcPassesItsArgumentsOnAndReturnsTheNextResult) {
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    Window target = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    Window trigger = CreateTestWindow(forms::kFormWindowClass, 0);
    ASSERT_NE(target.get(), nullptr);
    ASSERT_NE(trigger.get(), nullptr);
    CWPSTRUCT createRecord{0, 0, WM_CREATE, target.get()};
    CWPSTRUCT otherRecord{0, 0, WM_NCCREATE, target.get()};
    HWND gone = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW).release();
    DestroyWindow(gone);
    CWPSTRUCT noWindowRecord{0, 0, WM_CREATE, gone};  // GetClassNameA fails for it
    const LPARAM kNoRecord = 1;  // reading it would fault

    struct Row {
        const char* what;
        int nCode;
        WPARAM wParam;
        LPARAM lParam;
        bool subclasses;
    } rows[] = {
        {"negative code, no record behind lParam", -1, 0x1234, kNoRecord, false},
        {"negative code, a page window's WM_CREATE", -1, 0, reinterpret_cast<LPARAM>(&createRecord), false},
        {"most negative code", INT_MIN, 1, reinterpret_cast<LPARAM>(&createRecord), false},
        {"another message of a page window", HC_ACTION, 1, reinterpret_cast<LPARAM>(&otherRecord), false},
        {"WM_CREATE of a window that is gone", HC_ACTION, 0, reinterpret_cast<LPARAM>(&noWindowRecord), false},
        {"a page window's WM_CREATE", HC_ACTION, 0, reinterpret_cast<LPARAM>(&createRecord), true},
    };
    ThreadHook next(&NextHook);
    ThreadHook driving(&DrivingHook);
    ASSERT_NE(next.get(), nullptr);
    ASSERT_NE(driving.get(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_next = NextHookLog{};
        g_drive = DriveCall{true, row.nCode, row.wParam, row.lParam, 0};
        OldWndProc = &SentinelProc;
        HookHandle = driving.get();  // as if ours were the hook the system is calling
        SendMessageA(trigger.get(), kDrive, 0, 0);
        HookHandle = nullptr;
        ASSERT_FALSE(g_drive.pending);
        EXPECT_EQ(g_drive.result, kNextResult);
        EXPECT_EQ(g_next.calls, 1);
        EXPECT_EQ(g_next.nCode, row.nCode);
        EXPECT_EQ(g_next.wParam, row.wParam);
        EXPECT_EQ(g_next.lParam, row.lParam);
        const LONG proc = GetWindowLongA(target.get(), GWL_WNDPROC);
        if (row.subclasses) {
            EXPECT_EQ(proc, reinterpret_cast<LONG>(&TaskbarWndProc));
            EXPECT_EQ(OldWndProc, &RecordingProc);
            SetWindowLongA(target.get(), GWL_WNDPROC, kRecordingProc);
        } else {
            EXPECT_EQ(proc, kRecordingProc);
            EXPECT_EQ(OldWndProc, &SentinelProc);
        }
    }
}

// ---- installing and removing -------------------------------------------------------------

// The desktop of this thread, opened with every right but DESKTOP_HOOKCONTROL: a thread that
// uses this handle cannot install a hook.
class DesktopWithoutHooks {
public:
    DesktopWithoutHooks() {
        char name[256] = {};
        if (GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr)) {
            desktop_ = OpenDesktopA(name, 0, FALSE,
                                    DESKTOP_CREATEMENU | DESKTOP_CREATEWINDOW | DESKTOP_ENUMERATE |
                                        DESKTOP_READOBJECTS | DESKTOP_WRITEOBJECTS | DESKTOP_SWITCHDESKTOP);
        }
    }
    ~DesktopWithoutHooks() {
        if (desktop_ != nullptr) CloseDesktop(desktop_);
    }
    DesktopWithoutHooks(const DesktopWithoutHooks&) = delete;
    DesktopWithoutHooks& operator=(const DesktopWithoutHooks&) = delete;
    HDESK get() const { return desktop_; }

private:
    HDESK desktop_ = nullptr;
};

TEST_F(TaskbarHookTest, StopWithoutAHookDoesNothing) {
    enum class Before { Nothing, StartAndStop, FailedStart };
    struct Row {
        const char* what;
        Before before;
    } rows[] = {
        {"never started", Before::Nothing},
        {"stopped a second time", Before::StartAndStop},
        {"after a failed install", Before::FailedStart},
    };
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    DesktopWithoutHooks noHooks;
    ASSERT_NE(noHooks.get(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row on a thread of its own, which a row may move to the desktop without hooks.
        struct {
            bool onDesktopWithoutHooks = false;
            HHOOK started = nullptr;
            DWORD lastError = 0;
            HHOOK stopped = nullptr;
            LONG exStyle = -1;
        } seen;
        const DWORD kMarker = 0xC0FFEE;
        std::thread([&] {
            if (row.before == Before::FailedStart) {
                seen.onDesktopWithoutHooks = SetThreadDesktop(noHooks.get()) != FALSE;
                StartTaskbarHook();
                seen.started = HookHandle;
            } else if (row.before == Before::StartAndStop) {
                StartTaskbarHook();
                seen.started = HookHandle;
                StopTaskbarHook();
            }
            SetLastError(kMarker);  // a call to UnhookWindowsHookEx without a hook would change it
            StopTaskbarHook();
            seen.lastError = GetLastError();
            seen.stopped = HookHandle;
            // No hook of ours is left: a page window made now keeps its tool-window style.
            Window w = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
            if (w) seen.exStyle = GetWindowLongA(w.get(), GWL_EXSTYLE);
        }).join();
        if (row.before == Before::StartAndStop) {
            EXPECT_NE(seen.started, nullptr);
        } else if (row.before == Before::FailedStart) {
            ASSERT_TRUE(seen.onDesktopWithoutHooks);
            EXPECT_EQ(seen.started, nullptr);
        }
        EXPECT_EQ(seen.lastError, kMarker);
        EXPECT_EQ(seen.stopped, nullptr);
        EXPECT_EQ(seen.exStyle, WS_EX_TOOLWINDOW);
    }
}

TEST_F(TaskbarHookTest, StartingAgainKeepsTheOneHook) {
    WindowClass page(forms::kFormWindowClass, &RecordingProc);
    StartTaskbarHook();
    const HHOOK first = HookHandle;
    ASSERT_NE(first, nullptr);
    StartTaskbarHook();
    EXPECT_EQ(HookHandle, first);
    // One hook subclasses the page window once: its old procedure gets WM_CREATE once, with
    // the new style, and is its procedure again.
    Window w = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    ASSERT_NE(w.get(), nullptr);
    EXPECT_EQ(OldWndProc, &RecordingProc);
    EXPECT_EQ(g_old.creates, 1);
    EXPECT_EQ(g_old.exStyleAtCreate, WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindowLongA(w.get(), GWL_WNDPROC), kRecordingProc);
    // One stop removes it.
    StopTaskbarHook();
    Window after = CreateTestWindow(forms::kFormWindowClass, WS_EX_TOOLWINDOW);
    ASSERT_NE(after.get(), nullptr);
    EXPECT_EQ(GetWindowLongA(after.get(), GWL_EXSTYLE), WS_EX_TOOLWINDOW);
}

// ---- IsInArray -------------------------------------------------------------------------

TEST(IsInArray, FindsExactlyEqualElementsWithinTheBounds) {
    const std::string_view abc[] = {"alpha", "beta", "gamma"};
    struct Row {
        const char* what;
        std::string_view value;
        TextArray list;
        bool found;
    } rows[] = {
        {"never given bounds", "alpha", TextArray{nullptr, 0, 2}, false},
        {"upper bound below lower bound", "alpha", TextArray{abc, 1, 0}, false},
        {"first element", "alpha", TextArray{abc, 0, 2}, true},
        {"last element only", "gamma", TextArray{abc, 0, 2}, true},
        {"last element, bounds not from 0", "gamma", TextArray{abc, 5, 7}, true},
        {"one element", "alpha", TextArray{abc, -3, -3}, true},
        {"element past the upper bound", "gamma", TextArray{abc, 0, 1}, false},
        {"no element", "delta", TextArray{abc, 0, 2}, false},
        {"other letter case", "Beta", TextArray{abc, 0, 2}, false},
        {"element followed by more", "betas", TextArray{abc, 0, 2}, false},
        {"start of an element", "bet", TextArray{abc, 0, 2}, false},
        {"empty value", "", TextArray{abc, 0, 2}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(IsInArray(row.value, row.list), row.found);
    }
}

}  // namespace
