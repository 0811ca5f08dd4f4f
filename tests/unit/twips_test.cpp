/*
 * Tests that Module1's centring and twip-rounding helpers send exact halves to the even neighbour,
 * for positive and negative inputs, using table rows checked one at a time.
 */
#include <gtest/gtest.h>

#include "app/twips.h"

namespace {

struct Centring {
    float screen, page;
    std::int32_t expected;
};

// Each row's comment gives half of screen minus page; for example, 15365 and 15360 give 2.5, which
// must come out as 2.
TEST(CentredPosition, HalvesGoToTheEvenNeighbour) {
    const Centring rows[] = {
        {15365, 15360, 2},    // 2.5
        {15367, 15360, 4},    // 3.5
        {15369, 15360, 4},    // 4.5
        {15371, 15360, 6},    // 5.5
        {15400, 15360, 20},   // an even difference gives its exact half
        {15355, 15360, -2},   // screen smaller than the page: -2.5
        {15353, 15360, -4},   // -3.5
        {0, 8370, -4185},
    };
    for (const Centring& row : rows) {
        // Without this trace, a failure inside the loop would not say which row failed.
        SCOPED_TRACE(testing::Message() << "screen " << row.screen << ", page " << row.page);
        EXPECT_EQ(Module1::CentredPosition(row.screen, row.page), row.expected);
    }
}

TEST(RoundToWholeTwips, HalvesGoToTheEvenNeighbour) {
    // Negative halves also go to even: -7.5 gives -8, -6.5 gives -6, and both 0.5 and -0.5 give 0.
    const struct {
        double twips;
        std::int32_t expected;
    } rows[] = {{1234.5, 1234}, {1235.5, 1236}, {1234.4, 1234}, {1234.6, 1235}, {-7.5, -8}, {-6.5, -6},
                {0.5, 0}, {-0.5, 0}, {4290.0, 4290}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.twips);
        EXPECT_EQ(Module1::RoundToWholeTwips(row.twips), row.expected);
    }
}

}  // namespace
