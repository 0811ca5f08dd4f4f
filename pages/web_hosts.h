// Host names of the two web sites the resources pages open. Each is written once, here, as a
// literal macro so that addresses and captions can join it into their own literals at compile time.
#pragma once

#define DISCMENU_MAKER_HOST L"www.brevalk.com"
#define DISCMENU_TERATERM_HOST L"teratermproject.github.io"

namespace pages {

inline constexpr wchar_t kTeraTermHost[] = DISCMENU_TERATERM_HOST;

}  // namespace pages
