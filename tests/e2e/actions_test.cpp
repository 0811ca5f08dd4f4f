// The action buttons of the board pages, seen from outside: what the shell is asked to open
// (a recorder is the prefix's handler of .pdf, .txt and http), which driver installer starts
// with which command line (recorder copies named DPInst.exe and DPInst64.exe lie on the disc),
// and the two boxes that ask first. The page stays open, where it was, after every action.
#include <windows.h>

#include <shellapi.h>
#include <gtest/gtest.h>

#include "tests/e2e/captions.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

const Path kToMsp430Docs{{kMsp430, kMsp430Docs}};
const Path kToStellarisDocs{{kStellaris, kStellarisDocs}};
const Path kToMsp430Resources{{kMsp430, kMsp430Docs}, {kAdditional, kMsp430Resources}};
const Path kToStellarisResources{{kStellaris, kStellarisDocs}, {kAdditional, kStellarisResources}};

std::vector<std::wstring> Arguments(const std::wstring& commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> out(arguments, arguments + count);
    LocalFree(arguments);
    return out;
}

// What the recorders logged within a few seconds; `expected` lines are waited for.
std::vector<Recorded> Logged(const Disc& disc, size_t expected) {
    WaitUntil([&] { return ReadLog(disc.Log()).size() >= expected; }, expected == 0 ? 3s : 30s);
    Sleep(500);  // anything more would be a fault
    return ReadLog(disc.Log());
}

// A page after an action: still the one visible window of the program, where it was.
void ExpectPageStays(const Process& process, HWND page, RECT where) {
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_EQ(VisibleWindows(process.Id()), std::vector<HWND>{page});
    const RECT now = WindowRect(page);
    EXPECT_EQ(now.left, where.left);
    EXPECT_EQ(now.top, where.top);
}

// The box that asks before an action: its title and text, modal to the page. Returns it.
HWND ExpectAsked(const Process& process, HWND page, const std::wstring& title, const std::wstring& text) {
    const HWND box = WaitForPage(process, title);
    if (box == nullptr) {
        ADD_FAILURE() << "no box \"" << Printable(title) << "\"";
        return nullptr;
    }
    EXPECT_NE(Child(box, L"Static", text), nullptr) << "the box does not say the expected text";
    EXPECT_EQ(GetWindow(box, GW_OWNER), page);
    EXPECT_FALSE(IsWindowEnabled(page)) << "the page takes clicks while the box is up";
    EXPECT_NE(Button(box, L"OK"), nullptr);
    EXPECT_NE(Button(box, L"Cancel"), nullptr);
    return box;
}

struct OpenRow {
    Place place;
    Path path;
    std::wstring button;
    std::wstring opened;  // relative to the program folder, or a web address
    bool asks = false;    // the Tera Term box comes first; answered OK
};

const std::wstring kWikiAddress = L"http://" DISCMENU_MAKER_HOST L"/zyr-wiki-zigbee";
const std::wstring kTeraTermAddress = L"http://" DISCMENU_TERATERM_HOST L"/";

// One row of the table below; an ASSERT ends the row, not the table.
void CheckOpens(const OpenRow& row) {
    Visit visit(row.place, row.path);
    ASSERT_NE(visit.page, nullptr);
    ASSERT_TRUE(Click(Button(visit.page, row.button)));
    if (row.asks) {
        const HWND box = ExpectAsked(visit.process, visit.page, kTeraTermTitle, kTeraTermNote);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Click(Button(box, L"OK")));
    }
    const std::vector<Recorded> log = Logged(visit.disc, 1);
    ASSERT_EQ(log.size(), 1u);
    const std::wstring expected = row.opened.rfind(L"http", 0) == 0 ? row.opened : visit.disc.Folder() + row.opened;
    EXPECT_EQ(Printable(Arguments(log[0].commandLine).back()), Printable(expected));
    ExpectPageStays(visit.process, visit.page, visit.where);
}

TEST(Actions, DocumentsAndWebPagesOpenThroughTheShell) {
    const std::wstring msp430Guide = L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_MSP430.pdf";
    const std::wstring t09jManual = L"Documentation\\ZYRModuleUsersManual\\K4471T09j UsersManual.pdf";
    const std::wstring usersManual = L"Documentation\\VizuzozUvirUsersManual\\VizuzozUvirUsersManual.pdf";
    const std::wstring releaseNotes = L"Documentation\\ReleaseNotes.txt";
    const OpenRow rows[] = {
        // Every action once, from a plain folder.
        {Place::Plain, kToMsp430Docs, kQuickStart, msp430Guide},
        {Place::Plain, kToStellarisDocs, kQuickStart,
         L"Documentation\\VizuzozUvirQuickStartGuide\\VizuzozUvirQuickStartGuide_STELLARIS.pdf"},
        {Place::Plain, kToMsp430Docs, kRegulatory,
         L"Documentation\\VizuzozUvirRegulatoryGuide\\VizuzozUvirRegulatoryGuide.pdf"},
        {Place::Plain, kToStellarisDocs, kUsersManual, usersManual},
        {Place::Plain, kToMsp430Resources, kT09jManual, t09jManual},
        {Place::Plain, kToStellarisResources, kS09jManual,
         L"Documentation\\ZYRModuleUsersManual\\K4471S09j UsersManual.pdf"},
        {Place::Plain, kToMsp430Resources, kLicense, L"Documentation\\SoftwareLicenseAgreement.pdf"},
        {Place::Plain, kToStellarisResources, kReleaseNotes, releaseNotes},
        {Place::Plain, kToMsp430Resources, kWiki, kWikiAddress},
        {Place::Plain, kToStellarisResources, kTeraTermStellaris, kTeraTermAddress, true},
        // Quoted, unquoted and space-holding paths from a folder with spaces and from a drive root.
        {Place::Spaces, kToMsp430Docs, kQuickStart, msp430Guide},
        {Place::Spaces, kToMsp430Docs, kUsersManual, usersManual},
        {Place::Spaces, kToStellarisResources, kT09jManual, t09jManual},
        {Place::DriveRoot, kToMsp430Docs, kQuickStart, msp430Guide},
        {Place::DriveRoot, kToStellarisDocs, kUsersManual, usersManual},
        {Place::DriveRoot, kToMsp430Resources, kReleaseNotes, releaseNotes},
        {Place::DriveRoot, kToMsp430Resources, kTeraTermMsp430, kTeraTermAddress, true},
    };
    for (const OpenRow& row : rows) {
        SCOPED_TRACE(std::string(PlaceName(row.place)) + ": " + Printable(row.button));
        CheckOpens(row);
    }
}

// Cancel in either box: nothing opens or starts, and the page stays.
TEST(Actions, CancelInAConfirmationBoxStartsNothing) {
    const struct {
        Path path;
        std::wstring button, title, text;
    } rows[] = {
        {kToMsp430Resources, kTeraTermMsp430, kTeraTermTitle, kTeraTermNote},
        {kToStellarisDocs, kInstallDriver, kDriverWarningTitle, kDriverWarning},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Printable(row.title));
        Visit visit(Place::Plain, row.path);
        ASSERT_NE(visit.page, nullptr);
        ASSERT_TRUE(Click(Button(visit.page, row.button)));
        const HWND box = ExpectAsked(visit.process, visit.page, row.title, row.text);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Click(Button(box, L"Cancel")));
        EXPECT_TRUE(Logged(visit.disc, 0).empty());
        ExpectPageStays(visit.process, visit.page, visit.where);
    }
}

// Explorer on the disc's folders: an Explorer window on that folder opens, the page stays.
TEST(Actions, FoldersOpenInExplorer) {
    const struct {
        Place place;
        Path path;
        std::wstring button;
        std::wstring folder;  // Explorer shows the folder's name as its caption
    } rows[] = {
        {Place::Plain, kToMsp430Resources, kPcbFiles, L"PCBDesignFiles"},
        {Place::Spaces, kToStellarisResources, kFirmware, L"Firmware"},
        {Place::DriveRoot, kToMsp430Resources, kFirmware, L"Firmware"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(PlaceName(row.place)) + ": " + Printable(row.button));
        Visit visit(row.place, row.path);
        ASSERT_NE(visit.page, nullptr);
        ASSERT_TRUE(Click(Button(visit.page, row.button)));
        const HWND explorer = WaitForOtherWindow(visit.process, row.folder);
        EXPECT_NE(explorer, nullptr) << "no Explorer window on " << Printable(row.folder);
        if (explorer != nullptr) CloseProgramOf(explorer);
        ExpectPageStays(visit.process, visit.page, visit.where);
    }
}

// The installer that fits this Windows: the test prefix says which it is.
std::wstring Installer() {
    wchar_t arch[16] = L"";
    GetEnvironmentVariableW(L"WINEARCH", arch, 16);
    return std::wstring(arch) == L"win32" ? L"DPInst.exe" : L"DPInst64.exe";
}

// One row of the table below; an ASSERT ends the row, not the table.
void CheckInstaller(Place place, const Path& path, const wchar_t* driverFolder, bool asks) {
    Visit visit(place, path);
    ASSERT_NE(visit.page, nullptr);
    ASSERT_TRUE(Click(Button(visit.page, kInstallDriver)));
    if (asks) {
        const HWND box = ExpectAsked(visit.process, visit.page, kDriverWarningTitle, kDriverWarning);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Click(Button(box, L"OK")));
    }
    const std::vector<Recorded> log = Logged(visit.disc, 1);
    ASSERT_EQ(log.size(), 1u);
    const std::wstring installer = visit.disc.Folder() + driverFolder + Installer();
    EXPECT_EQ(Printable(log[0].program), Printable(installer));
    // The installer's path is quoted, so a folder with spaces can't start another program.
    EXPECT_EQ(Printable(log[0].commandLine), Printable(L"\"" + installer + L"\" /P"));
    ExpectPageStays(visit.process, visit.page, visit.where);
}

TEST(Installer, StartsTheBoardsDriverInstallerWithP) {
    const struct {
        const char* name;
        Path path;
        const wchar_t* driverFolder;
        bool asks;  // the Stellaris driver warning comes first; answered OK
    } rows[] = {
        {"MSP430", kToMsp430Docs, L"Drivers\\MSP430ApplicationUART\\", false},
        {"Stellaris", kToStellarisDocs, L"Drivers\\StellarisICDI\\", true},
    };
    for (Place place : {Place::Plain, Place::Spaces, Place::DriveRoot}) {
        SCOPED_TRACE(PlaceName(place));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            CheckInstaller(place, row.path, row.driverFolder, row.asks);
        }
    }
}

}  // namespace
}  // namespace e2e
