// The page loop as the user meets it: the main menu centred at start, every page opening where
// the previous one stood, Exit ending the program, the system's close command bringing the page
// back where it was opened.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/captions.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

// Where the main menu opens on a screen of screenPixels at 15 twips per pixel: half the free
// twips, halves to the even twip, then back to the nearest pixel.
int Centred(int screenPixels, int pagePixels) {
    const double twips = std::nearbyint((screenPixels * 15.0 - pagePixels * 15.0) / 2.0);
    return static_cast<int>(std::lround(twips / 15.0));
}

POINT TopLeft(HWND window) {
    const RECT r = WindowRect(window);
    return {r.left, r.top};
}

// What a page shows of itself to the system once it is on the screen. (Its window procedure
// cannot be read from another process: the system refuses GWLP_WNDPROC and GCLP_WNDPROC.)
void ExpectShownPage(HWND page) {
    const LONG_PTR exStyle = GetWindowLongPtrW(page, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW) << "no taskbar button";
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
    const SIZE client = ClientSize(page);
    EXPECT_EQ(client.cx, 550);
    EXPECT_EQ(client.cy, 343);
}

void ExpectAt(HWND window, POINT where) {
    const POINT at = TopLeft(window);
    EXPECT_EQ(at.x, where.x);
    EXPECT_EQ(at.y, where.y);
}

// A running menu from a fresh disc folder, watched from the start.
struct Menu {
    explicit Menu(Place place = Place::Plain) : disc(place), process(disc), watch(process.Id()) {}
    Disc disc;
    Process process;
    WindowWatch watch;
};

class MainMenuFromDisc : public testing::TestWithParam<Place> {};

TEST_P(MainMenuFromDisc, OpensCentredByItsOuterSizeAndExitEndsTheProgram) {
    Menu menu(GetParam());
    if (GetParam() == Place::LongPath && !menu.process.Started()) {
        // Wine's CreateProcessW refuses such paths (ERROR_FILE_NOT_FOUND or ERROR_INVALID_NAME).
        GTEST_SKIP() << "this system cannot start a program whose path is longer than MAX_PATH (error "
                     << menu.process.StartError() << ")";
    }
    ASSERT_TRUE(menu.process.Started())
        << "error " << menu.process.StartError() << " starting " << Printable(menu.disc.Exe());
    const HWND page = WaitForPage(menu.process, kMainMenu);
    ASSERT_NE(page, nullptr) << "no visible window captioned \"" << Printable(kMainMenu) << "\"";
    ExpectShownPage(page);

    const RECT r = WindowRect(page);
    EXPECT_EQ(r.left, Centred(GetSystemMetrics(SM_CXSCREEN), r.right - r.left));
    EXPECT_EQ(r.top, Centred(GetSystemMetrics(SM_CYSCREEN), r.bottom - r.top));

    const HWND exit = Button(page, kExit);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(Click(exit));
    EXPECT_TRUE(menu.process.WaitExit().has_value()) << "still running after Exit";
    EXPECT_EQ(menu.watch.Shown(), std::vector<std::wstring>{kMainMenu});
    EXPECT_LE(menu.watch.MostAtOnce(), 1u);
}

std::string PlaceTestName(const testing::TestParamInfo<Place>& place) {
    const char* const names[] = {"Plain", "Spaces", "NonAnsi", "DriveRoot", "LongPath"};
    return names[static_cast<int>(place.param)];
}

INSTANTIATE_TEST_SUITE_P(Places, MainMenuFromDisc,
                         testing::Values(Place::Plain, Place::Spaces, Place::NonAnsi, Place::DriveRoot,
                                         Place::LongPath),
                         PlaceTestName);

// One click of a journey: the page is first moved to `from`, then `button` is clicked; the
// next page (or none: the program ends) must open exactly at `from`.
struct Step {
    std::wstring button;
    std::wstring next;  // empty: the program ends
    POINT from;
};

struct Journey {
    const char* name;
    std::vector<Step> steps;
};

const Journey kJourneys[] = {
    {"MSP430 pages and back",
     {{kMsp430, kMsp430Docs, {101, 77}},
      {kAdditional, kMsp430Resources, {-37, -11}},
      {kBack, kMsp430Docs, {600, 400}},
      {kBack, kMainMenu, {-120, 300}},
      {kExit, L"", {5, 5}}}},
    {"Stellaris pages and back",
     {{kStellaris, kStellarisDocs, {-40, -13}},
      {kAdditional, kStellarisResources, {700, 640}},
      {kBack, kStellarisDocs, {3, 7}},
      {kBack, kMainMenu, {250, -5}},
      {kStellaris, kStellarisDocs, {0, 0}}}},
    {"Exit from the MSP430 documentation page", {{kMsp430, kMsp430Docs, {200, 100}}, {kExit, L"", {10, 20}}}},
    {"Exit from the MSP430 resources page",
     {{kMsp430, kMsp430Docs, {200, 100}}, {kAdditional, kMsp430Resources, {30, 40}}, {kExit, L"", {50, 60}}}},
    {"Exit from the Stellaris documentation page", {{kStellaris, kStellarisDocs, {90, 80}}, {kExit, L"", {70, 60}}}},
    {"Exit from the Stellaris resources page",
     {{kStellaris, kStellarisDocs, {90, 80}}, {kAdditional, kStellarisResources, {-30, 40}}, {kExit, L"", {50, 60}}}},
};

TEST(PageLoop, EachPageOpensWhereThePreviousOneStood) {
    for (const Journey& journey : kJourneys) {
        SCOPED_TRACE(journey.name);
        Menu menu;
        HWND page = WaitForPage(menu.process, kMainMenu);
        ASSERT_NE(page, nullptr);
        std::vector<std::wstring> expected{kMainMenu};
        for (const Step& step : journey.steps) {
            SCOPED_TRACE(Printable(Text(page)) + " -> " + Printable(step.button));
            Move(page, step.from.x, step.from.y);
            ExpectAt(page, step.from);
            const HWND button = Button(page, step.button);
            ASSERT_NE(button, nullptr) << "no such button";
            ASSERT_TRUE(Click(button));
            if (step.next.empty()) {
                EXPECT_TRUE(menu.process.WaitExit().has_value()) << "still running after Exit";
                break;
            }
            const HWND next = WaitForNewPage(menu.process, step.next, page);
            ASSERT_NE(next, nullptr) << "no page \"" << Printable(step.next) << "\"";
            EXPECT_FALSE(IsWindow(page)) << "the previous page is still there";
            ExpectShownPage(next);
            ExpectAt(next, step.from);
            expected.push_back(step.next);
            page = next;
        }
        EXPECT_EQ(menu.watch.Shown(), expected);
        EXPECT_LE(menu.watch.MostAtOnce(), 1u) << "more than one page (or the measuring page) was visible";
    }
}

TEST(PageLoop, SystemCloseShowsThePageAgainWhereItWasOpened) {
    struct Row {
        const char* name;
        Path path;  // from the main menu to the page
    };
    const Row rows[] = {
        {"main menu", {}},
        {"MSP430 documentation", {{kMsp430, kMsp430Docs}}},
        {"Stellaris resources", {{kStellaris, kStellarisDocs}, {kAdditional, kStellarisResources}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Menu menu;
        HWND page = WaitForPage(menu.process, kMainMenu);
        ASSERT_NE(page, nullptr);
        for (const auto& [button, next] : row.path) {
            Move(page, 150, 120);
            ASSERT_TRUE(Click(Button(page, button)));
            page = WaitForNewPage(menu.process, next, page);
            ASSERT_NE(page, nullptr);
        }
        const std::wstring caption = Text(page);
        const POINT opened = TopLeft(page);
        Move(page, opened.x + 211, opened.y - 97);
        SystemClose(page);
        const HWND again = WaitForNewPage(menu.process, caption, page);
        ASSERT_NE(again, nullptr) << "the page did not come back";
        EXPECT_FALSE(IsWindow(page));
        ExpectAt(again, opened);
        ExpectShownPage(again);
        EXPECT_LE(menu.watch.MostAtOnce(), 1u);
    }
}

}  // namespace
}  // namespace e2e
