#include "app/twips.h"

#include <cmath>

namespace Module1 {

std::int32_t RoundToWholeTwips(double twips) {
    // The default floating-point rounding mode is to nearest, ties to even.
    return static_cast<std::int32_t>(std::nearbyint(twips));
}

std::int32_t CentredPosition(float screenTwips, float pageTwips) {
    return RoundToWholeTwips((static_cast<double>(screenTwips) - static_cast<double>(pageTwips)) / 2.0);
}

}  // namespace Module1
