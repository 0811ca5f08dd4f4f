/*
 * Builds the two boards' "Additional Resources" pages from one layout, where each page's record
 * supplies the title, the page "Back" returns to, the text before the Tera Term host and the
 * background picture's font. Each factory builds its caption and layout once, in function-local
 * statics, and every new form of that page shares them. A click on any action button sends the
 * button's index, the program folder and the Windows folder to ResourcesPageRequest, and CarryOut
 * performs what that returns.
 */
#include "pages/resources_page.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "app/launch.h"
#include "forms/app.h"
#include "pages/carry_out.h"
#include "pages/launch_request.h"
#include "pages/page_frame.h"

namespace pages {
namespace {

struct ResourcesPage {
    const char* title;
    std::int16_t docsPage;             // where "Back" leads
    const wchar_t* teraTermHostPrefix;  // before the host on the Tera Term button's second line
    // Null on the Stellaris page; passed unchanged to BackgroundPicture.
    const forms::FontDesign* pictureFont;
};

const ResourcesPage kForm11{"MSP430 Additional Resources", 10, L"(http://", &kPictureBoxFont};
const ResourcesPage kForm21{"Stellaris Additional Resources", 20, L"(", nullptr};

// Button gets the caption's c_str(), so the factories keep the caption in a static beside the
// design, and the pointer stays valid for the program's life.
forms::FormDesign MakeDesign(const ResourcesPage& page, const std::wstring& teraTermCaption) {
    using forms::Button;
    using forms::Inside;
    using forms::Member;
    return PageDesign(
        page.title,
        {
            Member(Button("btnAction", 480, 3480, 4815, 495, 10, teraTermCaption.c_str()), 7),
            Member(Button("btnAction", 480, 2700, 4815, 495, 9, L"Go To ZYR K4471 Wiki\n(Brevalk Website)"), 6),
            Member(Button("btnAction", 3000, 4260, 2300, 495, 8, L"View Release Notes"), 5),
            BackButton(7),
            ExitButton(0),
            BackgroundPicture(1, page.pictureFont),
            Inside(Member(Button("btnAction", 480, 4260, 2300, 495, 6, L"View Software License"), 4), "Picture1"),
            Inside(Member(Button("btnAction", 480, 1920, 4815, 495, 5, L"Browse Firmware Source Directory"), 3),
                   "Picture1"),
            Inside(Member(Button("btnAction", 480, 360, 2300, 495, 4, L"View K4471T09j Radio Module User's Manual"),
                          0),
                   "Picture1"),
            Inside(Member(Button("btnAction", 3000, 360, 2300, 495, 3, L"View K4471S09j Radio Module User's Manual"),
                          1),
                   "Picture1"),
            Inside(Member(Button("btnAction", 480, 1140, 4815, 495, 2, L"Browse PCB Design Files Directory"), 2),
                   "Picture1"),
        });
}

std::wstring TeraTermCaption(const ResourcesPage& page) {
    return std::wstring(L"Go To Tera Term Home Page\n") + page.teraTermHostPrefix + kTeraTermHost + L")";
}

class ResourcesPageForm final : public PageForm {
public:
    ResourcesPageForm(const ResourcesPage& page, const forms::FormDesign& design)
        : PageForm(design, page.docsPage) {}

protected:
    // All action buttons share the name "btnAction", so only the index tells them apart; clicks on
    // other controls are ignored.
    void PageClick(std::string_view control, int index) override {
        if (control == "btnAction") {
            const std::wstring folder = ProgramFolder(forms::app::Path());
            CarryOut(ResourcesPageRequest(index, folder, Module1::WindowsFolder()));
        }
    }
};

}  // namespace

std::unique_ptr<forms::Form> NewForm11() {
    // The caption is initialised first because the design points into it; both are built on the
    // first call only.
    static const std::wstring teraTermCaption = TeraTermCaption(kForm11);
    static const forms::FormDesign design = MakeDesign(kForm11, teraTermCaption);
    return std::make_unique<ResourcesPageForm>(kForm11, design);
}

std::unique_ptr<forms::Form> NewForm21() {
    static const std::wstring teraTermCaption = TeraTermCaption(kForm21);
    static const forms::FormDesign design = MakeDesign(kForm21, teraTermCaption);
    return std::make_unique<ResourcesPageForm>(kForm21, design);
}

}  // namespace pages
