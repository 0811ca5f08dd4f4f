// Measures DiscMenu.exe against the baseline program from inside the same Wine session, and
// drives it through the robustness cases. Run under Wine; every figure goes to stdout.
//
//   bench_driver startup RUNS DISCMENU BASELINE [N]     start to first page shown, median, ratio
//   bench_driver transition RUNS DISCMENU BASELINE [N]  click to next page shown, median, ratio
//       (each also against the baseline with N buttons, as many child windows as a page)
//   bench_driver memory DISCMENU N1 N2 ...              resident set after N1, N2, ... page visits
//   bench_driver walk DISCMENU|attach                   page 10, two launches, Back, Exit
//   bench_driver endsession DISCMENU [msgbox]           the session ends while a page is shown
//   bench_driver keyboard DISCMENU                      where the page lies; Tab and Space on it
//
// "Shown" means: the page's window is visible, it and every child have painted (no update
// region left), and its thread answers a sent message (the last paint is over).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kPageClass[] = "FormsForm6";
constexpr char kBaselineClass[] = "BenchBaseline";
constexpr DWORD kTimeoutMs = 10000;
// Child windows of the main menu and of the MSP430 page (picture boxes, label, buttons).
constexpr int kPageChildWindows = 8;

const char* const kMainMenu = "ZYR K4471 VizuzozUvir CD - Main Menu";
const char* const kMsp430Docs = "ZYR K4471 VizuzozUvir CD - MSP430 Documentation & USB Drivers";
const char* const kMsp430Resources = "ZYR K4471 VizuzozUvir CD - MSP430 Additional Resources";
const char* const kStellarisDocs = "ZYR K4471 VizuzozUvir CD - Stellaris Documentation & USB Drivers";
const char* const kStellarisResources = "ZYR K4471 VizuzozUvir CD - Stellaris Additional Resources";

double NowMs() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / ticksPerMs;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A started program; one that is still running when this goes is terminated.
class Program {
public:
    explicit Program(const std::wstring& commandLine) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring line = commandLine;
        if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            info_ = {};
    }
    // A program that someone else started: the first process found showing this window.
    Program(const char* className, const char* caption) {
        for (double t0 = NowMs(); NowMs() - t0 < 3 * kTimeoutMs; Sleep(50)) {
            const HWND window = FindWindowA(className, caption);
            if (window == nullptr || !IsWindowVisible(window)) continue;
            GetWindowThreadProcessId(window, &info_.dwProcessId);
            info_.hProcess = OpenProcess(PROCESS_ALL_ACCESS, FALSE, info_.dwProcessId);
            info_.hThread = GetCurrentThread();  // a pseudo handle: closing it does nothing
            return;
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (info_.hProcess == nullptr) return;
        if (Running()) {
            TerminateProcess(info_.hProcess, 1);
            WaitForSingleObject(info_.hProcess, kTimeoutMs);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    bool Started() const { return info_.hProcess != nullptr; }
    bool Running() const { return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitEnd(DWORD ms) const { return Started() && WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }

private:
    PROCESS_INFORMATION info_{};
};

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> Descendants(HWND top) {
    std::vector<HWND> all;
    EnumChildWindows(top, &AddWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> TopWindowsOf(DWORD pid) {
    std::vector<HWND> all;
    EnumWindows(&AddWindow, reinterpret_cast<LPARAM>(&all));
    all.erase(std::remove_if(all.begin(), all.end(), [pid](HWND w) { return ProcessOf(w) != pid; }), all.end());
    return all;
}

// The visible top-level window of the process with this class and caption. Every question
// about another process's window is a round trip to the Wine server, which the measured program
// waits on too, so this asks as few as it can: the system picks the class and caption.
HWND FindShown(DWORD pid, const char* className, const char* caption) {
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, className, caption)) != nullptr;) {
        if (IsWindowVisible(window) && ProcessOf(window) == pid) return window;
    }
    return nullptr;
}

// A hidden window gathers no update region, so there is no need to ask whether one is shown.
bool Painted(HWND top) {
    if (GetUpdateRect(top, nullptr, FALSE)) return false;
    for (HWND child : Descendants(top)) {
        if (GetUpdateRect(child, nullptr, FALSE)) return false;
    }
    return true;
}

// Waits until the window is shown (see the top of the file); milliseconds since `since`,
// or -1 after the time-out or when the process has ended.
double WaitShown(const Program& program, const char* className, const char* caption, double since,
                 HWND* shown = nullptr) {
    for (;;) {
        const HWND window = FindShown(program.Id(), className, caption);
        if (window != nullptr && Painted(window)) {
            DWORD_PTR ignored;
            if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &ignored)) {
                const double elapsed = NowMs() - since;
                if (shown) *shown = window;
                return elapsed;
            }
        }
        if (NowMs() - since > kTimeoutMs || !program.Running()) return -1;
        // Each look asks the Wine server several things: looking without a pause would keep it
        // busy and slow down the program that is measured.
        Sleep(1);
    }
}

HWND FindButton(HWND top, const wchar_t* captionStart) {
    for (HWND child : Descendants(top)) {
        wchar_t name[32];
        wchar_t text[256];
        if (GetClassNameW(child, name, 32) == 0 || _wcsicmp(name, L"Button") != 0) continue;
        GetWindowTextW(child, text, 256);
        if (std::wcsncmp(text, captionStart, std::wcslen(captionStart)) == 0) return child;
    }
    return nullptr;
}

bool Click(HWND top, const wchar_t* captionStart) {
    const HWND button = FindButton(top, captionStart);
    if (button == nullptr) return false;
    return PostMessageW(button, BM_CLICK, 0, 0) != FALSE;
}

// Exit on the page, then the end of the process.
bool ExitVia(const Program& program, HWND page) {
    return Click(page, L"Exit") && program.WaitEnd(kTimeoutMs);
}

void PrintRatio(const char* what, double program, double baseline, double target) {
    const double ratio = baseline > 0 ? program / baseline : -1;
    if (target > 0) {
        std::printf("%-34s %10.1f ms %10.1f ms %8.2f   <= %.2f  %s\n", what, program, baseline, ratio, target,
                    program > 0 && baseline > 0 && ratio <= target ? "met" : "MISSED");
    } else {
        std::printf("%-34s %10.1f ms %10.1f ms %8.2f   (for comparison)\n", what, program, baseline, ratio);
    }
}

void PrintHeader() { std::printf("%-34s %13s %13s %8s   %s\n", "", "DiscMenu", "baseline", "ratio", "target"); }

// The table of one measure: DiscMenu against the bare baseline (with its target), then against
// the baseline with as many buttons as a page.
void PrintRatios(const char* what, const std::vector<double>& program, const std::vector<double>& base,
                 const std::vector<double>& shaped, double target, int pageWindows) {
    PrintHeader();
    PrintRatio(what, Median(program), Median(base), target);
    char same[64];
    std::snprintf(same, sizeof same, "  same, baseline with %d buttons", pageWindows);
    PrintRatio(same, Median(program), Median(shaped), 0);
}

// The baseline with this many buttons.
std::wstring BaselineLine(const std::wstring& baseline, int buttons) {
    return Quoted(baseline) + L" " + std::to_wstring(buttons);
}

// Start to the first window shown, then the program is ended; milliseconds or -1.
double StartOnce(const std::wstring& commandLine, bool discMenu) {
    const double t0 = NowMs();
    Program p(commandLine);
    HWND page = nullptr;
    const double ms = discMenu ? WaitShown(p, kPageClass, kMainMenu, t0, &page)
                               : WaitShown(p, kBaselineClass, "Baseline page 1", t0, &page);
    if (ms < 0) return -1;
    if (discMenu) return ExitVia(p, page) ? ms : -1;
    PostMessageW(page, WM_CLOSE, 0, 0);
    return p.WaitEnd(kTimeoutMs) ? ms : -1;
}

int Startup(int runs, const std::wstring& discMenu, const std::wstring& baseline, int pageWindows) {
    std::vector<double> program, base, shaped;
    for (int run = 0; run < runs; ++run) {
        program.push_back(StartOnce(Quoted(discMenu), true));
        base.push_back(StartOnce(BaselineLine(baseline, 1), false));
        shaped.push_back(StartOnce(BaselineLine(baseline, pageWindows), false));
        if (program.back() < 0 || base.back() < 0 || shaped.back() < 0) {
            return std::printf("startup: run %d failed\n", run + 1), 1;
        }
        std::printf("  run %2d: DiscMenu %7.1f ms   baseline %7.1f ms   baseline with %d buttons %7.1f ms\n", run + 1,
                    program.back(), base.back(), pageWindows, shaped.back());
    }
    PrintRatios("start-up to main menu shown", program, base, shaped, 1.15, pageWindows);
    return 0;
}

struct Step {
    const wchar_t* button;
    const char* next;
};

// Ten visits over all five pages, from the main menu back to it.
const Step kCycle[] = {
    {L"MSP430", kMsp430Docs},         {L"Back", kMainMenu},
    {L"MSP430", kMsp430Docs},         {L"View Additional", kMsp430Resources}, {L"Back", kMsp430Docs},
    {L"Back", kMainMenu},             {L"Stellaris", kStellarisDocs},        {L"View Additional", kStellarisResources},
    {L"Back", kStellarisDocs},        {L"Back", kMainMenu},
};

// One page visit: the click, then the next page shown; milliseconds or -1.
double Visit(const Program& program, HWND* page, const Step& step) {
    const double t0 = NowMs();
    if (!Click(*page, step.button)) return -1;
    return WaitShown(program, kPageClass, step.next, t0, page);
}

// A running baseline whose first button turns to the next window.
class BaselinePages {
public:
    BaselinePages(const std::wstring& baseline, int buttons) : program_(BaselineLine(baseline, buttons)) {
        WaitShown(program_, kBaselineClass, "Baseline page 1", NowMs(), &page_);
    }
    ~BaselinePages() {
        if (page_ != nullptr) PostMessageW(page_, WM_CLOSE, 0, 0);
        program_.WaitEnd(kTimeoutMs);
    }
    // The click, then the next window shown; milliseconds or -1.
    double Turn() {
        if (page_ == nullptr) return -1;
        char caption[64];
        std::snprintf(caption, sizeof caption, "Baseline page %d", ++number_);
        const double t0 = NowMs();
        if (!Click(page_, L"Next")) return -1;
        return WaitShown(program_, kBaselineClass, caption, t0, &page_);
    }

private:
    Program program_;
    HWND page_ = nullptr;
    int number_ = 1;
};

constexpr int kClicksPerRun = 4;

// Each run starts DiscMenu and clicks to the MSP430 page and back twice, then does as many
// clicks with each baseline, one program at a time: what the machine does meanwhile weighs on
// all alike, and none of them has another program's window to hand the activation to.
int Transition(int runs, const std::wstring& discMenu, const std::wstring& baseline, int pageWindows) {
    std::vector<double> program, base, shaped;
    const Step forth{L"MSP430", kMsp430Docs};
    const Step back{L"Back", kMainMenu};
    for (int run = 0; run < runs; ++run) {
        {
            Program p(Quoted(discMenu));
            HWND page = nullptr;
            if (WaitShown(p, kPageClass, kMainMenu, NowMs(), &page) < 0)
                return std::printf("transition: no main menu\n"), 1;
            for (int click = 0; click < kClicksPerRun; ++click) {
                program.push_back(Visit(p, &page, click % 2 == 0 ? forth : back));
                if (program.back() < 0) return std::printf("transition: DiscMenu click failed\n"), 1;
            }
            ExitVia(p, page);
        }
        for (auto [buttons, times] : {std::pair{1, &base}, std::pair{pageWindows, &shaped}}) {
            BaselinePages pages(baseline, buttons);
            for (int click = 0; click < kClicksPerRun; ++click) {
                times->push_back(pages.Turn());
                if (times->back() < 0) return std::printf("transition: baseline click failed\n"), 1;
            }
        }
    }
    std::printf("  %d clicks each; DiscMenu min %.1f max %.1f ms, baseline min %.1f max %.1f ms\n",
                static_cast<int>(program.size()), *std::min_element(program.begin(), program.end()),
                *std::max_element(program.begin(), program.end()), *std::min_element(base.begin(), base.end()),
                *std::max_element(base.begin(), base.end()));
    PrintRatios("click to next page shown", program, base, shaped, 1.2, pageWindows);
    return 0;
}

struct Usage {
    SIZE_T workingSet = 0;
    std::size_t windows = 0;
};

Usage UsageOf(const Program& program) {
    Usage usage;
    // Wine fills only the working set (the resident set) for another process.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(program.Handle(), &counters, sizeof counters)) usage.workingSet = counters.WorkingSetSize;
    for (HWND top : TopWindowsOf(program.Id())) usage.windows += 1 + Descendants(top).size();
    return usage;
}

int Memory(const std::wstring& discMenu, const std::vector<int>& checkpoints) {
    Program p(Quoted(discMenu));
    HWND page = nullptr;
    if (WaitShown(p, kPageClass, kMainMenu, NowMs(), &page) < 0) return std::printf("memory: no main menu\n"), 1;
    std::printf("%10s %14s %10s %16s\n", "visits", "resident KB", "windows", "median visit ms");
    std::vector<Usage> usages;
    std::vector<double> times;
    int visit = 0;
    for (int checkpoint : checkpoints) {
        for (; visit < checkpoint; ++visit) {
            const double ms = Visit(p, &page, kCycle[visit % (sizeof kCycle / sizeof kCycle[0])]);
            if (ms < 0) {
                std::printf("memory: visit %d failed (%s)\n", visit + 1, p.Running() ? "page not shown" : "program ended");
                return 1;
            }
            times.push_back(ms);
        }
        Sleep(200);  // let the last page settle before reading
        const Usage u = UsageOf(p);
        usages.push_back(u);
        std::printf("%10d %14.1f %10u %16.1f\n", checkpoint, static_cast<double>(u.workingSet) / 1024,
                    static_cast<unsigned>(u.windows), Median(times));
    }
    if (!ExitVia(p, page)) std::printf("memory: Exit did not end the program\n");
    const Usage& first = usages.front();
    const Usage& last = usages.back();
    const double growth = (static_cast<double>(last.workingSet) - static_cast<double>(first.workingSet)) / 1024;
    std::printf("%d visits without a failure\n", visit);
    std::printf("resident growth from %d to %d visits: %+.1f KB   <= 64 KB  %s\n", checkpoints.front(),
                checkpoints.back(), growth, growth <= 64 ? "met" : "MISSED");
    return 0;
}

// Long folder names: the program shows its pages, launches a document and an installer
// from its own folder, goes back and ends.
int WalkThrough(const Program& p, double t0) {
    HWND page = nullptr;
    const double ms = WaitShown(p, kPageClass, kMainMenu, t0, &page);
    std::printf("walk: main menu shown: %s (%.1f ms)\n", ms >= 0 ? "yes" : "NO", ms);
    if (ms < 0) return 1;
    if (Visit(p, &page, {L"MSP430", kMsp430Docs}) < 0) return std::printf("walk: MSP430 page NOT shown\n"), 1;
    std::printf("walk: MSP430 page shown: yes\n");
    for (const wchar_t* action : {L"View Quick Start Guide", L"Install  LaunchPad USB Driver"}) {
        const bool clicked = Click(page, action);
        Sleep(1500);  // the launched program writes its line in the meantime
        std::printf("walk: clicked \"%ls\": %s; page still shown: %s\n", action, clicked ? "yes" : "NO",
                    FindShown(p.Id(), kPageClass, kMsp430Docs) ? "yes" : "NO");
    }
    if (Visit(p, &page, {L"Back", kMainMenu}) < 0) return std::printf("walk: Back NOT back to the main menu\n"), 1;
    std::printf("walk: Back to the main menu: yes\n");
    const bool ended = ExitVia(p, page);
    std::printf("walk: Exit ended the program: %s\n", ended ? "yes" : "NO");
    return ended ? 0 : 1;
}

// With "attach" for DISCMENU, the program has been started by someone else (CreateProcess
// cannot start a program file whose path is longer than MAX_PATH; Wine's loader can).
int Walk(const std::wstring& discMenu) {
    const double t0 = NowMs();
    const auto p = discMenu == L"attach" ? std::make_unique<Program>(kPageClass, kMainMenu)
                                         : std::make_unique<Program>(Quoted(discMenu));
    if (!p->Started()) return std::printf("walk: DiscMenu not started (error %lu)\n", GetLastError()), 1;
    return WalkThrough(*p, t0);
}

// The session ends while a page (and optionally the driver warning box) is shown.
int EndSession(const std::wstring& discMenu, bool withMessageBox) {
    Program p(Quoted(discMenu));
    HWND page = nullptr;
    if (WaitShown(p, kPageClass, kMainMenu, NowMs(), &page) < 0) return std::printf("endsession: no main menu\n"), 1;
    const char* shownPage = withMessageBox ? kStellarisDocs : kMsp430Docs;
    if (Visit(p, &page, {withMessageBox ? L"Stellaris" : L"MSP430", shownPage}) < 0)
        return std::printf("endsession: page not shown\n"), 1;
    if (withMessageBox) {
        Click(page, L"Install");
        if (WaitShown(p, "#32770", "Driver Install Warning", NowMs()) < 0)
            return std::printf("endsession: no driver warning box\n"), 1;
    }
    std::printf("endsession: during \"%s\"%s\n", shownPage, withMessageBox ? " with the driver warning box open" : "");
    const double t0 = NowMs();
    Program wineboot(L"wineboot.exe --end-session");
    if (!wineboot.Started()) return std::printf("endsession: wineboot did not start\n"), 1;
    const bool ended = p.WaitEnd(kTimeoutMs);
    const double endedMs = NowMs() - t0;
    const bool done = wineboot.WaitEnd(kTimeoutMs);
    const double doneMs = NowMs() - t0;
    std::printf("endsession: DiscMenu ended: %s after %.0f ms (exit code %lu)\n", ended ? "yes" : "NO", endedMs,
                ended ? p.ExitCode() : 0);
    std::printf("endsession: wineboot --end-session finished: %s after %.0f ms (exit code %lu)\n",
                done ? "yes" : "NO", doneMs, done ? wineboot.ExitCode() : 0);
    return ended && done && doneMs < 5000 ? 0 : 1;
}

// Where the main menu lies on this screen, and whether the keyboard reaches its buttons.
int Keyboard(const std::wstring& discMenu) {
    Program p(Quoted(discMenu));
    HWND page = nullptr;
    if (WaitShown(p, kPageClass, kMainMenu, NowMs(), &page) < 0) return std::printf("keyboard: no main menu\n"), 1;
    RECT r;
    GetWindowRect(page, &r);
    std::printf("keyboard: screen %dx%d, main menu at (%ld,%ld)-(%ld,%ld), %ldx%ld\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), r.left, r.top, r.right, r.bottom, r.right - r.left, r.bottom - r.top);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    const DWORD thread = GetWindowThreadProcessId(page, nullptr);
    auto focused = [&]() -> std::wstring {
        wchar_t text[256] = L"(none)";
        if (GetGUIThreadInfo(thread, &gui) && gui.hwndFocus) GetWindowTextW(gui.hwndFocus, text, 256);
        for (wchar_t& c : text) if (c == L'\n') c = L' ';
        return text;
    };
    std::printf("keyboard: focus on \"%ls\"\n", focused().c_str());
    PostMessageW(gui.hwndFocus, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(gui.hwndFocus, WM_KEYUP, VK_TAB, 0xC0000001);
    SendMessageTimeoutW(page, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, nullptr);
    Sleep(100);
    const std::wstring afterTab = focused();
    std::printf("keyboard: after Tab, focus on \"%ls\"\n", afterTab.c_str());
    const double t0 = NowMs();
    PostMessageW(gui.hwndFocus, WM_KEYDOWN, VK_SPACE, 0x00390001);
    PostMessageW(gui.hwndFocus, WM_KEYUP, VK_SPACE, 0xC0390001);
    const bool next = WaitShown(p, kPageClass, kMsp430Docs, t0, &page) >= 0;
    std::printf("keyboard: Space opened the MSP430 page: %s\n", next ? "yes" : "NO");
    GetWindowRect(page, &r);
    std::printf("keyboard: MSP430 page at (%ld,%ld)\n", r.left, r.top);
    const bool ended = next && ExitVia(p, page);
    std::printf("keyboard: Exit ended the program: %s\n", ended ? "yes" : "NO");
    return ended ? 0 : 1;
}

int PrintUsage() {
    std::printf("usage: bench_driver startup|transition RUNS DISCMENU BASELINE [N]\n"
                "       bench_driver memory DISCMENU VISITS...\n"
                "       bench_driver walk|keyboard DISCMENU\n"
                "       bench_driver endsession DISCMENU [msgbox]\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 3) return PrintUsage();
    const std::wstring mode = argv[1];
    if ((mode == L"startup" || mode == L"transition") && (argc == 5 || argc == 6)) {
        const int runs = std::max(1, _wtoi(argv[2]));
        const int pageWindows = argc == 6 ? std::max(1, _wtoi(argv[5])) : kPageChildWindows;
        return mode == L"startup" ? Startup(runs, argv[3], argv[4], pageWindows)
                                  : Transition(runs, argv[3], argv[4], pageWindows);
    }
    if (mode == L"memory" && argc >= 4) {
        std::vector<int> checkpoints;
        for (int i = 3; i < argc; ++i) checkpoints.push_back(_wtoi(argv[i]));
        std::sort(checkpoints.begin(), checkpoints.end());
        return Memory(argv[2], checkpoints);
    }
    if (mode == L"walk") return Walk(argv[2]);
    if (mode == L"keyboard") return Keyboard(argv[2]);
    if (mode == L"endsession") return EndSession(argv[2], argc > 3 && std::wstring(argv[3]) == L"msgbox");
    return PrintUsage();
}
