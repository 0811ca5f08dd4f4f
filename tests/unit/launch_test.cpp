// ShellOpen, RunCommand and IsWow64 against the real Windows API (run under Wine). The recorder
// (tests/tools/recorder.cpp), copied beside this test, stands in for installers, Explorer and
// document viewers: each start appends "<program> TAB <command line>" to %RECORDER_LOG%.
#include "app/launch.h"
#include "pages/carry_out.h"
#include "pages/launch_request.h"

#include <windows.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Log lines are UTF-8, as the recorder writes them. Because the length is explicit, no NUL is
// added, and an empty piece gives a size of 0 and so an empty string.
std::wstring Wide(const std::string& s) {
    int size = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), size);
    return out;
}

// recorder.exe is looked for in this folder, beside the test program.
std::wstring ThisProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path().wstring();
}

// One log line split at its tab: the recorder's module path, then its command line.
struct Start { std::wstring program, commandLine; };

// A folder with a space and characters outside the ANSI code page, standing for the disc.
class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps parallel runs apart. The remove_all clears what an earlier run left
        // if it ended before TearDown.
        disc_ = fs::path(temp) / (L"Disc Menu Диск " + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(disc_);
        fs::create_directories(disc_);
        log_ = disc_ / L"starts.log";
        // The recorder reads RECORDER_LOG, so the variable has to reach every program the tests
        // start.
        SetEnvironmentVariableW(L"RECORDER_LOG", log_.c_str());
    }
    void TearDown() override {
        // Clearing RECORDER_WAIT_MS keeps a later test's recorders from lingering.
        SetEnvironmentVariableW(L"RECORDER_LOG", nullptr);
        SetEnvironmentVariableW(L"RECORDER_WAIT_MS", nullptr);
        std::error_code ignored;
        // This overload reports errors through the code instead of throwing, so a file still held
        // open cannot abort the teardown.
        fs::remove_all(disc_, ignored);
    }

    // Copies the recorder to a path under the disc folder.
    std::wstring PlaceRecorder(const std::wstring& relative) {
        const fs::path to = disc_ / relative;
        fs::create_directories(to.parent_path());
        // Loops place the same relative path again on later passes, so an existing copy is
        // overwritten.
        fs::copy_file(recorder_, to, fs::copy_options::overwrite_existing);
        return to.wstring();
    }

    // The starts logged so far, once at least `count` are there (or after a few seconds).
    std::vector<Start> WaitForStarts(size_t count, DWORD timeoutMs = 10000) {
        std::vector<Start> starts;
        // Each pass rereads the whole log, so the result holds every start since the log was last
        // removed. A missing log reads as no lines. A 10000 ms timeout allows about 200 polls.
        for (DWORD waited = 0;; waited += 50) {
            starts.clear();
            std::ifstream in(log_, std::ios::binary);
            for (std::string line; std::getline(in, line);) {
                const size_t tab = line.find('\t');
                starts.push_back({Wide(line.substr(0, tab)), Wide(line.substr(tab + 1))});
            }
            if (starts.size() >= count || waited >= timeoutMs) return starts;
            Sleep(50);
        }
    }

    // Passed through ProgramFolder so that it ends in one backslash, as the request builders
    // expect.
    std::wstring Folder() const { return pages::ProgramFolder(disc_.wstring()); }

    const fs::path recorder_ = fs::path(ThisProgramFolder()) / L"recorder.exe";
    fs::path disc_, log_;
};

BOOL CALLBACK CountVisibleOfThisProcess(HWND hwnd, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // Only visible top-level windows of this process are counted; returning TRUE keeps the
    // enumeration going to the end.
    if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Windows of this process that are visible: the program itself must show none.
int VisibleWindowsOfThisProcess() {
    int count = 0;
    EnumWindows(CountVisibleOfThisProcess, reinterpret_cast<LPARAM>(&count));
    return count;
}

DWORD FindProcess(const wchar_t* exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD pid = 0;
    // The loop stops at the first case-insensitive match of the bare file name. It returns 0 when
    // no process has that name.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !pid; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, exeName) == 0) pid = entry.th32ProcessID;
    CloseHandle(snapshot);
    return pid;
}

TEST(IsWow64, AnswersWhetherWindowsIs64Bit) {
    SYSTEM_INFO native{};
    GetNativeSystemInfo(&native);
    // Expects 0 only when the native architecture is 32-bit x86. The answer is therefore about
    // Windows itself, not about how this process runs.
    const short expected = native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? 0 : 1;
    EXPECT_EQ(Module1::IsWow64(), expected);
}

// The folder that the system's own environment names, without a trailing backslash, and
// Explorer is in it.
TEST(WindowsFolder, IsTheSystemRootAndHoldsExplorer) {
    wchar_t systemRoot[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(L"SystemRoot", systemRoot, MAX_PATH);
    ASSERT_GT(length, 0u);
    // A result of MAX_PATH or more is the size the buffer would need, meaning the value did not
    // fit.
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    const std::wstring windows = Module1::WindowsFolder();
    // Compared without regard to case, since the two sources may spell the folder differently.
    EXPECT_EQ(_wcsicmp(windows.c_str(), systemRoot), 0)
        << "\"" << fs::path(windows).u8string() << "\" is not \"" << fs::path(systemRoot).u8string() << "\"";
    ASSERT_FALSE(windows.empty());
    EXPECT_NE(windows.back(), L'\\');
    EXPECT_NE(GetFileAttributesW((windows + L"\\explorer.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Launch, InstallerLineStartsTheInstallerWithItsSwitch) {
    for (const auto* page : {&pages::kMsp430DocsActions, &pages::kStellarisDocsActions}) {
        for (bool wow64 : {true, false}) {
            SCOPED_TRACE(std::to_string(wow64));
            const pages::LaunchRequest request = pages::DocsPageRequest(*page, 0, Folder(), wow64);
            const std::wstring installer = PlaceRecorder(
                std::wstring(page->driverFolder) + (wow64 ? L"DPInst64.exe" : L"DPInst.exe"));
            // The log is removed first so that WaitForStarts(1) sees only this start.
            fs::remove(log_);
            Module1::RunCommand(request.text);
            const std::vector<Start> starts = WaitForStarts(1);
            ASSERT_EQ(starts.size(), 1u);
            // The recorder logs its own module path, so equality shows the exact installer path
            // was started. The command-line check shows the request text arrived unchanged.
            EXPECT_EQ(starts[0].program, installer);
            EXPECT_EQ(starts[0].commandLine, request.text);
        }
    }
}

TEST_F(Launch, ExplorerLineOpensTheWholeFolder) {
    // A stand-in Explorer in a stand-in Windows folder.
    const std::wstring windows = (disc_ / L"Win Dir").wstring();
    const std::wstring explorer = PlaceRecorder(L"Win Dir\\explorer.exe");
    const pages::LaunchRequest request = pages::ResourcesPageRequest(2, Folder(), windows);
    Module1::RunCommand(request.text);
    const std::vector<Start> starts = WaitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, explorer);
    EXPECT_EQ(starts[0].commandLine, request.text);
}

TEST_F(Launch, RunCommandDoesNotWaitForTheProgram) {
    const std::wstring program = PlaceRecorder(L"still running.exe");
    // Keeps the recorder alive 4000 ms after it writes its line. RunCommand returning in under
    // 2000 ms therefore shows it did not wait.
    SetEnvironmentVariableW(L"RECORDER_WAIT_MS", L"4000");
    const DWORD before = GetTickCount();
    Module1::RunCommand(L"\"" + program + L"\"");
    // Unsigned subtraction stays right even if the tick count wraps between the two reads.
    const DWORD took = GetTickCount() - before;
    EXPECT_LT(took, 2000u);
    const DWORD pid = FindProcess(L"still running.exe");
    EXPECT_NE(pid, 0u) << "the program should still be running";
    // Let it end before the folder goes.
    if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
    EXPECT_EQ(WaitForStarts(1).size(), 1u);
}

TEST_F(Launch, RunCommandOnAMissingProgramReturnsQuietly) {
    // One line is quoted with a switch, the other is bare. Neither program exists.
    for (const std::wstring& line : {L"\"" + Folder() + L"Drivers\\None\\DPInst64.exe\" /P",
                                     Folder() + L"missing.exe"}) {
        Module1::RunCommand(line);
        // No visible window means no error box was shown for the failed start.
        EXPECT_EQ(VisibleWindowsOfThisProcess(), 0);
    }
    EXPECT_TRUE(WaitForStarts(1, 500).empty());
}

TEST_F(Launch, ShellOpenOnAMissingFileFailsQuietly) {
    for (const std::wstring& target : {L"\"" + Folder() + L"Documentation\\missing.pdf\"",
                                       Folder() + L"Documentation\\missing file.txt"}) {
        // A result of 32 or less counts as failure here; the success test expects more than 32.
        EXPECT_LE(Module1::ShellOpen(target), 32);
        EXPECT_EQ(VisibleWindowsOfThisProcess(), 0);
    }
}

// Registers the recorder as the "open" handler of a file type of its own, and removes the
// registration when it goes. Written through HKEY_CLASSES_ROOT: Wine's shell reads no per-user
// classes (HKCU\Software\Classes).
class RecorderFileType {
public:
    static constexpr wchar_t kExtension[] = L".discmenutest";
    explicit RecorderFileType(const std::wstring& recorder) {
        // The extension key's default value names the type. That type's open command is the quoted
        // recorder followed by "%1" for the document.
        Set(L".discmenutest", L"DiscMenuTest.Document");
        Set(L"DiscMenuTest.Document\\shell\\open\\command", L"\"" + recorder + L"\" \"%1\"");
    }
    ~RecorderFileType() {
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".discmenutest");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"DiscMenuTest.Document");
    }
    RecorderFileType(const RecorderFileType&) = delete;
    RecorderFileType& operator=(const RecorderFileType&) = delete;

private:
    static void Set(const wchar_t* key, const std::wstring& value) {
        HKEY hkey = nullptr;
        // ASSERT_EQ may only sit in a function returning void. On failure it returns from Set
        // early and writes no value.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(hkey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(hkey);
    }
};

TEST_F(Launch, ShellOpenOpensADocumentWithItsHandler) {
    const std::wstring viewer = PlaceRecorder(L"viewer.exe");
    const RecorderFileType fileType(viewer);
    // The document name has a space, so the handler's quoted "%1" is what keeps it one argument.
    const std::wstring document = Folder() + L"K4471T09j UsersManual" + RecorderFileType::kExtension;
    std::ofstream(fs::path(document)) << "document";

    // Quoted, as the documentation pages hand it on, and bare, as the resources pages do.
    for (const std::wstring& target : {L"\"" + document + L"\"", document}) {
        SCOPED_TRACE(std::string(target[0] == L'"' ? "quoted" : "bare"));
        fs::remove(log_);
        EXPECT_GT(Module1::ShellOpen(target), 32);
        const std::vector<Start> starts = WaitForStarts(1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, viewer);
        // The command line is the registered template with %1 replaced by the document path,
        // whichever form of the target was passed.
        EXPECT_EQ(starts[0].commandLine, L"\"" + viewer + L"\" \"" + document + L"\"");
        EXPECT_EQ(VisibleWindowsOfThisProcess(), 0);
    }
}

// Answers the first message box that this thread shows, from a timer that the box's own modal
// loop runs, and keeps what the box said.
struct BoxAnswer {
    // The button to press, and whether a box was seen, with its title and text.
    int button = IDOK;
    bool seen = false;
    std::wstring title, text;
};
// Global because a timer procedure receives no user data.
BoxAnswer* g_answer = nullptr;

BOOL CALLBACK FindVisibleDialog(HWND hwnd, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    // "#32770" is the standard dialog window class that message boxes use.
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&box));
    // A tick before the box appears simply waits for the next one; `seen` keeps a second box from
    // being answered.
    if (!box || g_answer->seen) return;
    KillTimer(nullptr, timer);
    g_answer->seen = true;
    wchar_t buffer[1024] = {};
    GetWindowTextW(box, buffer, 1024);
    g_answer->title = buffer;
    GetDlgItemTextW(box, 0xFFFF, buffer, 1024);  // the box's text control
    g_answer->text = buffer;
    // Posting the button's command closes the box as if that button had been clicked.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(g_answer->button, BN_CLICKED), 0);
}

TEST_F(Launch, CarryOutAsksFirstAndGoesOnOnlyOnOk) {
    struct Row { const char* name; const pages::DocsPageActions& page; int button; bool asks, starts; };
    const Row rows[] = {
        {"warning answered Cancel", pages::kStellarisDocsActions, IDCANCEL, true, false},
        {"warning answered OK", pages::kStellarisDocsActions, IDOK, true, true},
        {"no warning", pages::kMsp430DocsActions, IDOK, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The installer is placed under the name this machine's flag selects, so the request finds
        // it.
        const bool wow64 = Module1::IsWow64() != 0;
        const pages::LaunchRequest request = pages::DocsPageRequest(row.page, 0, Folder(), wow64);
        PlaceRecorder(std::wstring(row.page.driverFolder) + (wow64 ? L"DPInst64.exe" : L"DPInst.exe"));
        fs::remove(log_);

        BoxAnswer answer;
        answer.button = row.button;
        g_answer = &answer;
        // CarryOut blocks in the message box. The 100 ms thread timer runs inside the box's modal
        // loop and answers it from there.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerBox);
        pages::CarryOut(request);
        KillTimer(nullptr, timer);
        g_answer = nullptr;

        EXPECT_EQ(answer.seen, row.asks);
        if (row.asks) {
            EXPECT_EQ(answer.title, request.ask->title);
            EXPECT_EQ(answer.text, request.ask->prompt);  // whole, the right single quotation mark included
        }
        // When no start is expected, only 500 ms are spent waiting for one.
        const std::vector<Start> starts = WaitForStarts(1, row.starts ? 10000 : 500);
        ASSERT_EQ(starts.size(), row.starts ? 1u : 0u);
        if (row.starts) {
            EXPECT_EQ(starts[0].commandLine, request.text);
        }
    }
}

}  // namespace
