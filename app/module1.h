// The program's start-up procedure, the page loop and what a page hands on to it.
#pragma once
#include <cstdint>
#include <memory>

#include "forms/form.h"

namespace Module1 {

// The page that the loop shows next (0 main menu, 10/11 MSP430, 20/21 Stellaris);
// negative ends the program. Written through the setters, read only by Main.
extern std::int16_t NextPage;
// Where the loop places the next page, in twips.
extern std::int32_t PageTop;
extern std::int32_t PageLeft;

void SetNextPage(const std::int16_t& page);
void SetPageTop(const std::int32_t& top);
void SetPageLeft(const std::int32_t& left);

// Centres the main menu once, then shows one page after another until a page stores a
// negative page number. Never returns: it ends the program.
[[noreturn]] void Main();

// The steps of Main that create a page. A page whose window cannot be created raises no Load;
// both steps then remove the hook that its Initialize installed, so it leaves none behind.

// A main menu that is only measured: its outer size gives the centred place of a page in
// PageTop and PageLeft. Main keeps it, never shown, until the program ends.
std::unique_ptr<forms::Form> MeasureMainMenu();
// A new instance of the page that `page` names, loaded and placed at PageTop; empty when no
// page has that number or when its window could not be created.
std::unique_ptr<forms::Form> NewPageAtTop(std::int16_t page);

}  // namespace Module1
