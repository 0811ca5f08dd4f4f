/*
 * Builds both documentation pages from one design function and one form class, parameterised by a
 * DocsPage record. The record holds the caption, the resources page number and the board's action
 * data. Each factory builds its design once in a function-local static, and every form made from
 * it keeps a reference to it. Clicks on the btnAction array become launch requests, built from the
 * program's folder and the WOW64 answer and then carried out; btnDocs moves to the resources page.
 */
#include "pages/docs_page.h"

#include <string_view>

#include "app/launch.h"
#include "forms/app.h"
#include "pages/carry_out.h"
#include "pages/launch_request.h"
#include "pages/page_frame.h"

namespace pages {
namespace {

struct DocsPage {
    const char* title;
    std::int16_t resourcesPage;  // where "View Additional Resources" leads
    const DocsPageActions& actions;
};

const DocsPage kForm10{"MSP430 Documentation & USB Drivers", 11, kMsp430DocsActions};
const DocsPage kForm20{"Stellaris Documentation & USB Drivers", 21, kStellarisDocsActions};

forms::FormDesign DocsPageDesign(const DocsPage& page) {
    using forms::Button;
    using forms::Member;
    // Member's second argument is the array index that reaches PageClick and selects the request
    // in DocsPageRequest. It runs top to bottom (the installer at y 360 is 0), while the tab index
    // counts down for the three guides.
    return PageDesign(page.title,
                      {
                          Button("btnDocs", 480, 4200, 4815, 615, 5, L"View Additional Resources"),
                          ExitButton(4),
                          Member(Button("btnAction", 480, 1320, 4815, 615, 3, L"View Quick Start Guide"), 1),
                          Member(Button("btnAction", 480, 2280, 4815, 615, 2, L"View Regulatory Guide"), 2),
                          Member(Button("btnAction", 480, 3240, 4815, 615, 1, L"View VizuzozUvir User's Manual"), 3),
                          Member(Button("btnAction", 480, 360, 4815, 615, 0, L"Install  LaunchPad USB Driver"), 0),
                          BackgroundPicture(6, &kPictureBoxFont),
                          forms::Inside(BackButton(7), "Picture1"),
                      });
}

class DocsPageForm final : public PageForm {
public:
    // Parent page 0 makes Back lead to the main menu.
    DocsPageForm(const DocsPage& page, const forms::FormDesign& design) : PageForm(design, 0), page_(page) {}

protected:
    void PageClick(std::string_view control, int index) override {
        if (control == "btnAction") {
            const std::wstring folder = ProgramFolder(forms::app::Path());
            // A nonzero IsWow64 answer picks the 64-bit installer in DocsPageRequest.
            CarryOut(DocsPageRequest(page_.actions, index, folder, Module1::IsWow64() != 0));
        } else if (control == "btnDocs") {
            GoToPage(page_.resourcesPage);
        }
    }

private:
    // Refers to a namespace-scope constant, so it lives as long as the program.
    const DocsPage& page_;
};

}  // namespace

std::unique_ptr<forms::Form> NewForm10() {
    // Built on the first call and shared by every form of this page afterwards.
    static const forms::FormDesign design = DocsPageDesign(kForm10);
    return std::make_unique<DocsPageForm>(kForm10, design);
}

std::unique_ptr<forms::Form> NewForm20() {
    static const forms::FormDesign design = DocsPageDesign(kForm20);
    return std::make_unique<DocsPageForm>(kForm20, design);
}

}  // namespace pages
