// The launch requests of the board pages' action buttons, built for a table of program folders.
#include "pages/launch_request.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pages::LaunchRequest;
using Action = LaunchRequest::Action;

// Program folders as the click handlers form them: they always end in one backslash.
const std::vector<std::wstring> kProgramFolders = {
    L"E:\\",                  // the disc's root
    L"E:\\Menu\\",            // a folder on the disc
    L"D:\\My Disc\\Menu\\",   // spaces
    L"C:\\Диск 光盘\\",        // outside any single ANSI code page
};

// Converts a path to UTF-8 for the trace messages. Passing -1 makes the count include the
// terminating NUL, which the final resize drops: "E:\" gives a size of 4 and ends as 3 bytes.
std::string Narrow(const std::wstring& s) {
    int size = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}

// How Windows splits a command line into the program and its arguments.
std::vector<std::wstring> Split(const std::wstring& commandLine) {
    int count = 0;
    // The argument array is one block from the system, so it is copied into the vector before
    // LocalFree releases it.
    LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> args(argv, argv + count);
    LocalFree(argv);
    return args;
}

// Adds the quotes and nothing else; no folder in these tables holds a quote, so no escaping is
// needed.
std::wstring Q(const std::wstring& s) { return L"\"" + s + L"\""; }

TEST(ProgramFolder, AppendsExactlyOneBackslash) {
    // 3 + 300 + 1 + 40 = 344 characters, past MAX_PATH, so the row shows ProgramFolder sets no
    // length limit.
    const std::wstring longFolder = L"C:\\" + std::wstring(300, L'x') + L"\\" + std::wstring(40, L'y');
    struct Row { std::wstring in, out; };
    // A folder that already ends in a backslash comes back unchanged; any other gains exactly one.
    // This includes a UNC share path.
    const Row rows[] = {
        {L"E:\\", L"E:\\"},
        {L"E:\\Menu", L"E:\\Menu\\"},
        {L"E:\\Menu\\", L"E:\\Menu\\"},
        {L"D:\\My Disc", L"D:\\My Disc\\"},
        {L"\\\\server\\share\\Disc", L"\\\\server\\share\\Disc\\"},
        {longFolder, longFolder + L"\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Narrow(row.in));
        EXPECT_EQ(pages::ProgramFolder(row.in), row.out);
    }
}

TEST(DocsPageRequest, SpelledOutForTheDiscRootUnderWow64) {
    // Index 0 is the driver installer. The wow64 flag picks DPInst64.exe over DPInst.exe, and the
    // quoted path is followed by the /P switch.
    const LaunchRequest msp = pages::DocsPageRequest(pages::kMsp430DocsActions, 0, L"E:\\", true);
    EXPECT_EQ(msp.action, Action::RunCommand);
    EXPECT_EQ(msp.text, L"\"E:\\Drivers\\MSP430ApplicationUART\\DPInst64.exe\" /P");
    EXPECT_EQ(msp.ask, nullptr);

    const LaunchRequest stellaris = pages::DocsPageRequest(pages::kStellarisDocsActions, 0, L"E:\\", false);
    EXPECT_EQ(stellaris.text, L"\"E:\\Drivers\\StellarisICDI\\DPInst.exe\" /P");
    // Of the two pages, only the second asks kDriverWarning before its installer runs.
    EXPECT_EQ(stellaris.ask, &pages::kDriverWarning);

    const LaunchRequest guide = pages::DocsPageRequest(pages::kStellarisDocsActions, 1, L"E:\\Menu\\", true);
    EXPECT_EQ(guide.action, Action::ShellOpen);
    EXPECT_EQ(guide.text,
              L"\"E:\\Menu\\Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_STELLARIS.pdf\"");
}

// 2 pages × 4 folders × 2 flags × 4 indexes gives 64 request checks, plus 16 command-line splits.
TEST(DocsPageRequest, EveryIndexOfBothPagesForEveryFolder) {
    struct Page { const char* name; const pages::DocsPageActions& actions; const wchar_t* driver; const wchar_t* guide;
                  const pages::Confirmation* warning; };
    const Page pageTable[] = {
        {"MSP430", pages::kMsp430DocsActions, L"Drivers\\MSP430ApplicationUART\\",
         L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_MSP430.pdf", nullptr},
        {"Stellaris", pages::kStellarisDocsActions, L"Drivers\\StellarisICDI\\",
         L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_STELLARIS.pdf", &pages::kDriverWarning},
    };
    for (const Page& page : pageTable) {
        for (const std::wstring& folder : kProgramFolders) {
            for (bool wow64 : {true, false}) {
                SCOPED_TRACE(std::string(page.name) + " " + Narrow(folder) + (wow64 ? " wow64" : " x86"));
                // Plain concatenation works because every folder in kProgramFolders ends in one
                // backslash.
                const std::wstring installer = folder + page.driver + (wow64 ? L"DPInst64.exe" : L"DPInst.exe");
                struct Row { Action action; std::wstring text; const pages::Confirmation* ask; };
                // Indexes 0 to 2 quote their path; index 3 hands its manual on bare. ShellOpen
                // accepts both forms, as launch_test.cpp checks.
                const Row rows[] = {
                    {Action::RunCommand, Q(installer) + L" /P", page.warning},
                    {Action::ShellOpen, Q(folder + page.guide), nullptr},
                    {Action::ShellOpen,
                     Q(folder + L"Documentation\\VizuzozUvirRegulatoryGuide\\VizuzozUvirRegulatoryGuide.pdf"), nullptr},
                    {Action::ShellOpen, folder + L"Documentation\\VizuzozUvirUsersManual\\VizuzozUvirUsersManual.pdf",
                     nullptr},
                };
                for (int index = 0; index < 4; ++index) {
                    SCOPED_TRACE(index);
                    const LaunchRequest r = pages::DocsPageRequest(page.actions, index, folder, wow64);
                    EXPECT_EQ(r.action, rows[index].action);
                    EXPECT_EQ(r.text, rows[index].text);
                    EXPECT_EQ(r.ask, rows[index].ask);
                }
                // Whatever the folder holds, Windows reads the installer line as the program and "/P".
                const std::vector<std::wstring> args =
                    Split(pages::DocsPageRequest(page.actions, 0, folder, wow64).text);
                EXPECT_EQ(args, (std::vector<std::wstring>{installer, L"/P"}));
            }
        }
    }
}

TEST(ResourcesPageRequest, EveryIndexForEveryFolder) {
    // The Windows folder is given without a trailing backslash, and the explorer path adds exactly
    // one.
    const std::wstring windows = L"C:\\windows";
    const std::wstring explorer = L"C:\\windows\\explorer.exe";
    for (const std::wstring& folder : kProgramFolders) {
        SCOPED_TRACE(Narrow(folder));
        struct Row { Action action; std::wstring text; const pages::Confirmation* ask; };
        // Indexes 2 and 3 run Explorer with a quoted folder; the others shell-open a bare path or
        // web address. Only index 7 carries a confirmation.
        const Row rows[] = {
            {Action::ShellOpen, folder + L"Documentation\\ZYRModuleUsersManual\\K4471T09j UsersManual.pdf", nullptr},
            {Action::ShellOpen, folder + L"Documentation\\ZYRModuleUsersManual\\K4471S09j UsersManual.pdf", nullptr},
            {Action::RunCommand, Q(explorer) + L" " + Q(folder + L"PCBDesignFiles"), nullptr},
            {Action::RunCommand, Q(explorer) + L" " + Q(folder + L"Firmware"), nullptr},
            {Action::ShellOpen, folder + L"Documentation\\SoftwareLicenseAgreement.pdf", nullptr},
            {Action::ShellOpen, folder + L"Documentation\\ReleaseNotes.txt", nullptr},
            {Action::ShellOpen, L"http://www.brevalk.com/zyr-wiki-zigbee", nullptr},
            {Action::ShellOpen, L"http://teratermproject.github.io/", &pages::kTeraTermMessage},
        };
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(index);
            const LaunchRequest r = pages::ResourcesPageRequest(index, folder, windows);
            EXPECT_EQ(r.action, rows[index].action);
            EXPECT_EQ(r.text, rows[index].text);
            EXPECT_EQ(r.ask, rows[index].ask);
        }
        // Explorer gets the whole folder, spaces and all, as its one argument.
        EXPECT_EQ(Split(pages::ResourcesPageRequest(2, folder, windows).text),
                  (std::vector<std::wstring>{explorer, folder + L"PCBDesignFiles"}));
        EXPECT_EQ(Split(pages::ResourcesPageRequest(3, folder, windows).text),
                  (std::vector<std::wstring>{explorer, folder + L"Firmware"}));
    }
}

TEST(ResourcesPageRequest, ExplorerInAWindowsFolderAtADriveRoot) {
    // With a Windows folder that already ends in a backslash, the expected "C:\explorer.exe" shows
    // the separator is not doubled.
    EXPECT_EQ(pages::ResourcesPageRequest(2, L"D:\\", L"C:\\").text, L"\"C:\\explorer.exe\" \"D:\\PCBDesignFiles\"");
}

TEST(LaunchRequest, IndexesOutsideTheArraysAskForNothing) {
    // The resources page has indexes 0 to 7, so 4 is valid there and skipped; the docs page has
    // only 0 to 3.
    for (int index : {-1, 4, 8, 32767}) {
        SCOPED_TRACE(index);
        if (index != 4) {
            EXPECT_EQ(pages::ResourcesPageRequest(index, L"E:\\", L"C:\\windows").action, Action::None);
        }
        EXPECT_EQ(pages::DocsPageRequest(pages::kStellarisDocsActions, index, L"E:\\", true).action, Action::None);
    }
}

// Both boxes offer OK and Cancel with the information icon. Their titles and texts are
// compared whole, as the user reads them, by the end-to-end tests.
TEST(Confirmation, BothBoxesOfferOkAndCancelWithTheInformationIcon) {
    for (const pages::Confirmation* box : {&pages::kDriverWarning, &pages::kTeraTermMessage}) {
        SCOPED_TRACE(Narrow(box->title));
        // The style is compared as unsigned, the type of Confirmation's field in this comparison.
        EXPECT_EQ(box->style, static_cast<unsigned>(MB_OKCANCEL | MB_ICONINFORMATION));
    }
}

}  // namespace
