// Page 0, the main menu: the user picks the target LaunchPad board.
#pragma once
#include <memory>

#include "forms/form.h"

namespace pages {

std::unique_ptr<forms::Form> NewForm0();

}  // namespace pages
