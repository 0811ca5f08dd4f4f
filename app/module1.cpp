#include "app/module1.h"

#include "app/form_for_page.h"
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

void Main() {
    NextPage = 0;

    // A main menu that is never shown, only measured; it lasts until the program ends.
    const std::unique_ptr<forms::Form> measuring = FormForPage(0);
    const float pageHeight = measuring->Height();
    PageTop = CentredPosition(forms::screen::Height(), pageHeight);
    const float pageWidth = measuring->Width();
    PageLeft = CentredPosition(forms::screen::Width(), pageWidth);

    while (NextPage >= 0) {
        std::unique_ptr<forms::Form> current = FormForPage(NextPage);
        if (!current) break;
        current->SetTop(static_cast<float>(PageTop));
        // A page whose window cannot be created would come back at once, forever: end instead.
        if (!current->IsLoaded()) break;
        current->SetLeft(static_cast<float>(PageLeft));
        current->ShowModal();
        current.reset();
    }
    forms::app::End();
}

}  // namespace Module1
