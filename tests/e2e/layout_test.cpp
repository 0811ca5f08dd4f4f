// Where every command button of the five pages stands, how large it is and what it says, at
// 96 DPI. Places and sizes are written here in twips, as the pages are designed, and turned into
// client-area pixels at 15 twips per pixel, to the nearest pixel (whole twips never fall on a
// half pixel there: 3050 twips are 203.33 pixels, so 203). Each page is shown once, and a
// screenshot of it is left for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/e2e/captions.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

struct Page {
    const char* name;
    Path path;  // from the main menu
    const wchar_t* screenshot;
};

const Page kMainMenuPage{"main menu", {}, L"main-menu"};
const Page kMsp430DocsPage{"MSP430 documentation", {{kMsp430, kMsp430Docs}}, L"msp430-documentation"};
const Page kMsp430ResourcesPage{
    "MSP430 resources", {{kMsp430, kMsp430Docs}, {kAdditional, kMsp430Resources}}, L"msp430-resources"};
const Page kStellarisDocsPage{"Stellaris documentation", {{kStellaris, kStellarisDocs}}, L"stellaris-documentation"};
const Page kStellarisResourcesPage{"Stellaris resources",
                                   {{kStellaris, kStellarisDocs}, {kAdditional, kStellarisResources}},
                                   L"stellaris-resources"};

struct ButtonRow {
    const Page& page;
    std::wstring caption;
    int left, top, width, height;  // twips in the client area
};

int Pixels(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

BOOL CALLBACK CountButton(HWND window, LPARAM count) {
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (lstrcmpiW(className, L"Button") == 0) ++*reinterpret_cast<size_t*>(count);
    return TRUE;
}

size_t ButtonsOn(HWND page) {
    size_t count = 0;
    EnumChildWindows(page, &CountButton, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The control's place and size in the page's client area, in pixels.
RECT InClientArea(HWND page, HWND control) {
    RECT r = WindowRect(control);
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Layout, EveryButtonStandsAtItsPlaceWithItsSizeAndCaption) {
    {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(dpi, 96) << "the expected pixels are those of 15 twips per pixel";
    }
    const ButtonRow rows[] = {
        {kMainMenuPage, kStellaris, 3050, 4220, 2250, 615},
        {kMainMenuPage, kMsp430, 360, 4220, 2250, 615},
        {kMainMenuPage, kExit, 6360, 4320, 1215, 495},

        {kMsp430DocsPage, kAdditional, 480, 4200, 4815, 615},
        {kMsp430DocsPage, kExit, 6360, 4320, 1215, 495},
        {kMsp430DocsPage, kQuickStart, 480, 1320, 4815, 615},
        {kMsp430DocsPage, kRegulatory, 480, 2280, 4815, 615},
        {kMsp430DocsPage, kUsersManual, 480, 3240, 4815, 615},
        {kMsp430DocsPage, kInstallDriver, 480, 360, 4815, 615},
        {kMsp430DocsPage, kBack, 6360, 3600, 1215, 495},

        {kMsp430ResourcesPage, kTeraTermMsp430, 480, 3480, 4815, 495},
        {kMsp430ResourcesPage, kWiki, 480, 2700, 4815, 495},
        {kMsp430ResourcesPage, kReleaseNotes, 3000, 4260, 2300, 495},
        {kMsp430ResourcesPage, kBack, 6360, 3600, 1215, 495},
        {kMsp430ResourcesPage, kExit, 6360, 4320, 1215, 495},
        {kMsp430ResourcesPage, kLicense, 480, 4260, 2300, 495},
        {kMsp430ResourcesPage, kFirmware, 480, 1920, 4815, 495},
        {kMsp430ResourcesPage, kT09jManual, 480, 360, 2300, 495},
        {kMsp430ResourcesPage, kS09jManual, 3000, 360, 2300, 495},
        {kMsp430ResourcesPage, kPcbFiles, 480, 1140, 4815, 495},

        {kStellarisDocsPage, kAdditional, 480, 4200, 4815, 615},
        {kStellarisDocsPage, kExit, 6360, 4320, 1215, 495},
        {kStellarisDocsPage, kQuickStart, 480, 1320, 4815, 615},
        {kStellarisDocsPage, kRegulatory, 480, 2280, 4815, 615},
        {kStellarisDocsPage, kUsersManual, 480, 3240, 4815, 615},
        {kStellarisDocsPage, kInstallDriver, 480, 360, 4815, 615},
        {kStellarisDocsPage, kBack, 6360, 3600, 1215, 495},

        {kStellarisResourcesPage, kTeraTermStellaris, 480, 3480, 4815, 495},
        {kStellarisResourcesPage, kWiki, 480, 2700, 4815, 495},
        {kStellarisResourcesPage, kReleaseNotes, 3000, 4260, 2300, 495},
        {kStellarisResourcesPage, kBack, 6360, 3600, 1215, 495},
        {kStellarisResourcesPage, kExit, 6360, 4320, 1215, 495},
        {kStellarisResourcesPage, kLicense, 480, 4260, 2300, 495},
        {kStellarisResourcesPage, kFirmware, 480, 1920, 4815, 495},
        {kStellarisResourcesPage, kT09jManual, 480, 360, 2300, 495},
        {kStellarisResourcesPage, kS09jManual, 3000, 360, 2300, 495},
        {kStellarisResourcesPage, kPcbFiles, 480, 1140, 4815, 495},
    };
    const Page* shown = nullptr;
    std::optional<Visit> visit;
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(std::string(row.page.name) + ": \"" + Printable(row.caption) + "\"");
        if (shown != &row.page) {
            // A page of the table for the first time: the menu is started afresh to reach it.
            shown = &row.page;
            visit.reset();
            visit.emplace(Place::Plain, row.page.path);
            ASSERT_NE(visit->page, nullptr) << "the page was not reached";
            const auto onThisPage = [&](const ButtonRow& other) { return &other.page == shown; };
            const auto listed = std::count_if(std::begin(rows), std::end(rows), onThisPage);
            EXPECT_EQ(ButtonsOn(visit->page), static_cast<size_t>(listed))
                << "the page has buttons that the table does not list, or lacks some";
            Sleep(300);  // let it paint
            Screenshot(visit->page, row.page.screenshot);
        }
        const HWND button = Button(visit->page, row.caption);
        ASSERT_NE(button, nullptr) << "no button with exactly this caption";
        const RECT r = InClientArea(visit->page, button);
        EXPECT_EQ(r.left, Pixels(row.left));
        EXPECT_EQ(r.top, Pixels(row.top));
        EXPECT_EQ(r.right - r.left, Pixels(row.width));
        EXPECT_EQ(r.bottom - r.top, Pixels(row.height));
    }
}

}  // namespace
}  // namespace e2e
