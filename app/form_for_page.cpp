/*
 * Turns a page number into a new page form, initialised before it is returned; only the numbers 0,
 * 10, 11, 20 and 21 name pages.
 */
#include "app/form_for_page.h"

#include "pages/docs_page.h"
#include "pages/main_menu.h"
#include "pages/resources_page.h"

namespace Module1 {

std::unique_ptr<forms::Form> FormForPage(std::int16_t page) {
    std::unique_ptr<forms::Form> form;
    switch (page) {
    case 0: form = pages::NewForm0(); break;
    case 10: form = pages::NewForm10(); break;
    case 11: form = pages::NewForm11(); break;
    case 20: form = pages::NewForm20(); break;
    case 21: form = pages::NewForm21(); break;
    // Any other number returns empty and skips Initialize.
    default: return form;
    }
    form->Initialize();
    return form;
}

}  // namespace Module1
