#include "app/module1.h"

#include "app/form_for_page.h"
#include "app/taskbar_hook.h"
#include "app/twips.h"
#include "forms/app.h"
#include "forms/screen.h"

namespace Module1 {

std::int16_t NextPage = 0;
std::int32_t PageTop = 0;
std::int32_t PageLeft = 0;

void SetNextPage(const std::int16_t& page) { NextPage = page; }
void SetPageTop(const std::int32_t& top) { PageTop = top; }
void SetPageLeft(const std::int32_t& left) { PageLeft = left; }

namespace {

// After the first access to a page, which loads it. Load removes the hook that Initialize
// installed; a page whose window could not be created raises no Load, so its hook is removed
// here, before another page is created. True when the page is loaded.
bool EndLoad(const forms::Form& page) {
    if (page.IsLoaded()) return true;
    StopTaskbarHook();
    return false;
}

}  // namespace

std::unique_ptr<forms::Form> MeasureMainMenu() {
    std::unique_ptr<forms::Form> measuring = FormForPage(0);
    const float pageHeight = measuring->Height();
    PageTop = CentredPosition(forms::screen::Height(), pageHeight);
    const float pageWidth = measuring->Width();
    PageLeft = CentredPosition(forms::screen::Width(), pageWidth);
    // Unloaded, it measures 0 by 0: the first page's top left corner then lies at the centre.
    EndLoad(*measuring);
    return measuring;
}

std::unique_ptr<forms::Form> NewPageAtTop(std::int16_t page) {
    std::unique_ptr<forms::Form> form = FormForPage(page);
    if (!form) return form;
    form->SetTop(static_cast<float>(PageTop));
    if (!EndLoad(*form)) form.reset();
    return form;
}

void Main() {
    NextPage = 0;
    // Never shown; it lasts until the program ends.
    const std::unique_ptr<forms::Form> measuring = MeasureMainMenu();
    while (NextPage >= 0) {
        std::unique_ptr<forms::Form> current = NewPageAtTop(NextPage);
        // A page whose window cannot be created would come back at once, forever: end instead.
        if (!current) break;
        current->SetLeft(static_cast<float>(PageLeft));
        current->ShowModal();
        current.reset();
    }
    forms::app::End();
}

}  // namespace Module1
