// The page class for each page number.
#pragma once
#include <cstdint>
#include <memory>

#include "forms/form.h"

namespace Module1 {

// A new, initialised instance of the page that the number names; empty for a number that
// names no page.
std::unique_ptr<forms::Form> FormForPage(std::int16_t page);

}  // namespace Module1
