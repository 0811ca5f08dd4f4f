// Fonts and brushes made once and kept for the life of the program, so that a form's
// thousandth visit costs what its first did.
#pragma once
#include <windows.h>

#include "forms/design.h"

namespace forms {

COLORREF ToColorRef(OleColor color);

// Not to be deleted by the caller.
HFONT CachedFont(const FontDesign& font);
HBRUSH CachedBrush(OleColor color);

}  // namespace forms
