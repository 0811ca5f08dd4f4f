// What every page of the menu shares: the window, the background picture box, Exit and
// Back, and the two ways in which a page ends its visit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/design.h"
#include "forms/form.h"

namespace pages {

// "MS Sans Serif" 8.25 pt: the font that the picture boxes store.
extern const forms::FontDesign kPictureBoxFont;

// A page window: caption "ZYR K4471 VizuzozUvir CD - " + title, white client area of
// 8250 x 5145 twips, Arial 9.75, the program's icon.
forms::FormDesign PageDesign(const char* title, std::vector<forms::ControlDesign> controls);

// The background picture box Picture1 at 0, 0, 8295 x 6015 twips.
forms::ControlDesign BackgroundPicture(int tabIndex, const forms::FontDesign* font);
forms::ControlDesign ExitButton(int tabIndex);
forms::ControlDesign BackButton(int tabIndex);

class PageForm : public forms::Form {
protected:
    // parentPage: where "Back" leads; the main menu has no Back.
    explicit PageForm(const forms::FormDesign& design, std::int16_t parentPage = -1)
        : Form(design), parentPage_(parentPage) {}

    void Form_Initialize() override;
    void Form_Load() override;
    // Exit and Back are the frame's; every other click goes to PageClick.
    void Click(std::string_view control, int index) final;
    virtual void PageClick(std::string_view control, int index) = 0;

    // Hands the next page and this page's place to the page loop, then unloads.
    void GoToPage(std::int16_t page);
    // Makes the page loop end the program, then unloads.
    void ExitFromPage();

private:
    const std::int16_t parentPage_;
};

}  // namespace pages
