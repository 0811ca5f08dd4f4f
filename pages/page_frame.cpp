/*
 * Supplies what every page shares: the window design with its caption prefix, client size, colour,
 * font and icon; the background, Exit and Back controls at fixed places; and PageForm, which
 * handles Exit and Back itself and forwards other clicks. A page ends its visit by storing the
 * next page in Module1, or -1 to end. When moving to another page it also stores its own outer
 * position there. It then unloads, which makes the modal show return.
 */
#include "pages/page_frame.h"

#include "app/module1.h"
#include "app/taskbar_hook.h"
#include "app/twips.h"
#include "assets/artwork.h"

namespace pages {

const forms::FontDesign kPictureBoxFont{L"MS Sans Serif", 8.25f, 400, false};

namespace {
constexpr forms::OleColor kWhite = 0x00FFFFFF;
constexpr int kAppIcon = 1;
}  // namespace

forms::FormDesign PageDesign(const char* title, std::vector<forms::ControlDesign> controls) {
    return forms::FormDesign{std::string("ZYR K4471 VizuzozUvir CD - ") + title,
                             8250,
                             5145,
                             kWhite,
                             forms::FontDesign{L"Arial", 9.75f, 400, false},
                             kAppIcon,
                             std::move(controls)};
}

forms::ControlDesign BackgroundPicture(int tabIndex, const forms::FontDesign* font) {
    return forms::PictureBox("Picture1", 0, 0, 8295, 6015, tabIndex, kWhite, &assets::kBackground, font);
}

forms::ControlDesign ExitButton(int tabIndex) {
    return forms::Button("btnExit", 6360, 4320, 1215, 495, tabIndex, L"Exit");
}

forms::ControlDesign BackButton(int tabIndex) {
    return forms::Button("btnBack", 6360, 3600, 1215, 495, tabIndex, L"Back");
}

// Initialize runs when the factory creates the form and Load when the form is first loaded, so the
// taskbar hook runs only in that interval.
void PageForm::Form_Initialize() { Module1::StartTaskbarHook(); }

void PageForm::Form_Load() { Module1::StopTaskbarHook(); }

void PageForm::Click(std::string_view control, int index) {
    if (control == "btnExit") {
        ExitFromPage();
    } else if (control == "btnBack") {
        GoToPage(parentPage_);
    } else {
        PageClick(control, index);
    }
}

void PageForm::GoToPage(std::int16_t page) {
    Module1::SetNextPage(page);
    // The position is read before Unload because Top and Left need the window, which Unload
    // destroys. It is rounded to whole twips before being handed to Module1.
    const std::int32_t top = Module1::RoundToWholeTwips(Top());
    Module1::SetPageTop(top);
    const std::int32_t left = Module1::RoundToWholeTwips(Left());
    Module1::SetPageLeft(left);
    Unload();
}

void PageForm::ExitFromPage() {
    // -1 is the page number that tells the page loop to end the program.
    const std::int16_t end = -1;
    Module1::SetNextPage(end);
    Unload();
}

}  // namespace pages
