// The keyboard on the pages: the first button in tab order has the focus when a page opens,
// Tab and Shift+Tab go round the buttons in tab order, Space clicks the focused button.
#include <gtest/gtest.h>

#include "tests/e2e/captions.h"
#include "tests/e2e/driver.h"

namespace e2e {
namespace {

// Waits until the focus is on the page's button with that caption.
bool FocusReaches(HWND page, const std::wstring& caption) {
    const HWND button = Button(page, caption);
    return button != nullptr && WaitUntil([&] { return Focus(page) == button; }, 3s);
}

struct TabRow {
    const char* name;
    Path path;                        // from the main menu to the page
    std::vector<std::wstring> order;  // the buttons in tab order
};

TEST(Keyboard, TabAndShiftTabGoRoundTheButtonsInTabOrder) {
    const TabRow rows[] = {
        {"main menu", {}, {kExit, kMsp430, kStellaris}},
        {"MSP430 documentation",
         {{kMsp430, kMsp430Docs}},
         {kInstallDriver, kUsersManual, kRegulatory, kQuickStart, kExit, kAdditional, kBack}},
        {"Stellaris resources",
         {{kStellaris, kStellarisDocs}, {kAdditional, kStellarisResources}},
         {kExit, kPcbFiles, kS09jManual, kT09jManual, kFirmware, kLicense, kBack, kReleaseNotes, kWiki,
          kTeraTermStellaris}},
    };
    for (const TabRow& row : rows) {
        SCOPED_TRACE(row.name);
        Disc disc(Place::Plain);
        Process process(disc);
        HWND page = WaitForPage(process, kMainMenu);
        ASSERT_NE(page, nullptr);
        page = GoThrough(process, page, row.path);
        ASSERT_NE(page, nullptr);
        const size_t n = row.order.size();
        ASSERT_TRUE(FocusReaches(page, row.order[0])) << "first focus on \"" << Printable(Text(Focus(page))) << "\"";
        for (size_t i = 1; i <= n; ++i) {
            PressKey(page, VK_TAB);
            ASSERT_TRUE(FocusReaches(page, row.order[i % n]))
                << "Tab " << i << " should reach \"" << Printable(row.order[i % n]) << "\", focus on \""
                << Printable(Text(Focus(page))) << "\"";
        }
        for (size_t i = 1; i <= n; ++i) {
            PressKey(page, VK_TAB, true);
            ASSERT_TRUE(FocusReaches(page, row.order[n - i]))
                << "Shift+Tab " << i << " should reach \"" << Printable(row.order[n - i]) << "\", focus on \""
                << Printable(Text(Focus(page))) << "\"";
        }
    }
}

TEST(Keyboard, SpaceClicksTheFocusedButton) {
    Disc disc(Place::Plain);
    Process process(disc);
    const HWND menu = WaitForPage(process, kMainMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(FocusReaches(menu, kExit));
    PressKey(menu, VK_TAB);
    ASSERT_TRUE(FocusReaches(menu, kMsp430));
    PressKey(menu, VK_SPACE);
    EXPECT_NE(WaitForNewPage(process, kMsp430Docs, menu), nullptr);
}

}  // namespace
}  // namespace e2e
