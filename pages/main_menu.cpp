/*
 * Builds page 0: a heading label and two board pictures inside the background picture box, each
 * board's button below its picture, and Exit. The design is built once on first use and shared by
 * every Form0. Exit is handled by the frame, and a click on a board button moves to that board's
 * documentation page, 10 or 20. Form0 passes no parent page, so it keeps the default of -1, which
 * matches the main menu having no Back button.
 */
#include "pages/main_menu.h"

#include <string_view>

#include "assets/artwork.h"
#include "pages/page_frame.h"

namespace pages {
namespace {

// Heading font: 14.25 pt, weight 700 (bold), italic.
const forms::FontDesign kHeadingFont{L"Arial", 14.25f, 700, true};
constexpr forms::OleColor kWindowColour = 0x80000005;         // COLOR_WINDOW
constexpr forms::OleColor kHighlightTextColour = 0x8000000E;  // COLOR_HIGHLIGHTTEXT

const forms::FormDesign& Form0Design() {
    using forms::Button;
    using forms::Inside;
    // Initialised on the first call; later calls return the same design, which forms keep by
    // reference.
    static const forms::FormDesign design = PageDesign(
        "Main Menu",
        {
            forms::PictureBox("Picture3", 3000, 980, 2350, 3105, 5, kWindowColour, &assets::kStellarisBoard,
                              &kPictureBoxFont),
            Button("btnSTELLARIS", 3050, 4220, 2250, 615, 3, L"Stellaris\u00AE\n(EK-LM4F120XL)"),
            Button("btnMSP430", 360, 4220, 2250, 615, 1, L"MSP430\u2122\n(MSP-EXP430G2)"),
            ExitButton(0),
            BackgroundPicture(2, &kPictureBoxFont),
            Inside(forms::PictureBox("Picture2", 360, 980, 2350, 3105, 4, kWindowColour, &assets::kMsp430Board,
                                     &kPictureBoxFont),
                   "Picture1"),
            Inside(forms::Label("Label1", 450, 400, 4815, 375, 6, L"Select Target LaunchPad Board", &kHeadingFont,
                                kHighlightTextColour),
                   "Picture1"),
        });
    return design;
}

class Form0 final : public PageForm {
public:
    Form0() : PageForm(Form0Design()) {}

protected:
    // Neither button is in a control array, so the index (-1) is ignored.
    void PageClick(std::string_view control, int) override {
        // Clicks on the other controls match neither name and do nothing.
        if (control == "btnMSP430") GoToPage(10);
        else if (control == "btnSTELLARIS") GoToPage(20);
    }
};

}  // namespace

std::unique_ptr<forms::Form> NewForm0() { return std::make_unique<Form0>(); }

}  // namespace pages
