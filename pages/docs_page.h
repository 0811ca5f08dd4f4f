// Pages 10 and 20: a board's "Documentation & USB Drivers" page. One implementation; the
// two pages differ only by the data below.
#pragma once
#include <cstdint>
#include <memory>

#include "forms/form.h"

namespace pages {

std::unique_ptr<forms::Form> NewForm10();
std::unique_ptr<forms::Form> NewForm20();

}  // namespace pages
