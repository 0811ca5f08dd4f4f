// Whole twips from the forms run time's single-precision positions and sizes.
#pragma once
#include <cstdint>

namespace Module1 {

// Nearest whole number, a value exactly halfway going to the even neighbour.
std::int32_t RoundToWholeTwips(double twips);

// The position that centres a page of the given size on a screen of the given size:
// (screen - page) / 2 in double precision, rounded as above. Negative when the page is larger.
std::int32_t CentredPosition(float screenTwips, float pageTwips);

}  // namespace Module1
