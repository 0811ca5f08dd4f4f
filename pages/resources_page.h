// Pages 11 and 21: a board's "Additional Resources" page. One implementation; the two
// pages differ only by the data below.
#pragma once
#include <memory>

#include "forms/form.h"

namespace pages {

std::unique_ptr<forms::Form> NewForm11();
std::unique_ptr<forms::Form> NewForm21();

}  // namespace pages
