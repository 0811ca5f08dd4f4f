// Packed pictures: the reader agrees with assets/draw_art.py, rejects damaged data, and the
// pictures linked into the program are exactly the committed bitmaps.
#include "forms/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/artwork.h"

namespace {

// Written by `draw_art.py --fixture`: a 5 x 2 picture, white but for the second row's
// (10,20,30) (40,50,60) (40,50,60) (0,0,255) after its first pixel. The white run carries on
// from the first row into the second.
const unsigned char kFixture[] = {
    0x52, 0x4C, 0x32, 0x34, 0x05, 0x00, 0x02, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0x80, 0x1E, 0x14, 0x0A,
    0x01, 0x3C, 0x32, 0x28, 0x80, 0xFF, 0x00, 0x00};

// Colour of one pixel as red, green and blue; the equality and the printer below let EXPECT_EQ
// compare pixels and show them when an expectation fails.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

// Pixels of any bitmap as top-down rows of 24-bit blue-green-red, read back through GDI.
class Pixels {
public:
    // Each row is padded to a multiple of four bytes, as GDI lays out DIB rows: for a width of 5,
    // 5 x 3 = 15 bytes round up to a stride of 16. The negative height asks for top-down rows, so
    // row 0 of bits_ is the picture's top line.
    Pixels(HBITMAP bitmap, SIZE size) : size_(size), stride_((size.cx * 3 + 3) & ~3) {
        bits_.resize(static_cast<size_t>(stride_) * static_cast<size_t>(size.cy));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        HDC screen = GetDC(nullptr);
        // GetDIBits returns the number of lines it copied, 0 on failure; the tests check Lines()
        // against the height before trusting any pixel.
        lines_ = GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.cy), bits_.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    }
    int Lines() const { return lines_; }
    // Bytes are stored blue, green, red, so they are reversed into Rgb. Nothing checks the range:
    // x and y must lie within the size given to the constructor.
    Rgb At(int x, int y) const {
        const unsigned char* p = &bits_[static_cast<size_t>(y * stride_ + x * 3)];
        return {p[2], p[1], p[0]};
    }
    // Compares the raw buffers byte for byte, so both sides must have been read at the same size.
    bool operator==(const Pixels& o) const { return bits_ == o.bits_; }

private:
    SIZE size_;
    int stride_;
    int lines_ = 0;
    std::vector<unsigned char> bits_;
};

TEST(Picture, UnpacksWhatTheScriptPacked) {
    // Static: the bitmap is kept by the PictureData's address for the rest of the program.
    static const forms::PictureData fixture{kFixture, sizeof kFixture};
    const SIZE size = forms::PictureSize(fixture);
    EXPECT_EQ(5, size.cx);
    EXPECT_EQ(2, size.cy);

    HBITMAP bitmap = forms::PictureBitmap(fixture);
    ASSERT_NE(nullptr, bitmap);
    // A second call must hand back the same handle; the test never deletes it, since the bitmap is
    // kept.
    EXPECT_EQ(bitmap, forms::PictureBitmap(fixture)) << "unpacked once, then kept";
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION only for a DIB section, so the size it returns shows the
    // bitmap is one; its 32 bits per pixel are then read back by Pixels as 24-bit colour.
    ASSERT_EQ(static_cast<int>(sizeof dib), GetObject(bitmap, sizeof dib, &dib));
    EXPECT_EQ(32, dib.dsBm.bmBitsPixel);
    EXPECT_EQ(5, dib.dsBm.bmWidth);
    EXPECT_EQ(2, dib.dsBm.bmHeight);

    const Pixels pixels(bitmap, size);
    ASSERT_EQ(2, pixels.Lines());
    const Rgb white{255, 255, 255};
    const Rgb row1[] = {white, {10, 20, 30}, {40, 50, 60}, {40, 50, 60}, {0, 0, 255}};
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_EQ(white, pixels.At(x, 0));
        EXPECT_EQ(row1[x], pixels.At(x, 1));
    }
}

// Each case comes from the good fixture with one byte changed (with), bytes dropped from the end
// (cut) or one byte added (plus). The expected width is what PictureSize still reads from the
// header when only the codes after it are damaged, and 0 when the header itself is refused.
TEST(Picture, RejectsDamagedData) {
    const std::vector<unsigned char> good(kFixture, kFixture + sizeof kFixture);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        LONG width;  // as the header gives it
    };
    auto with = [&](size_t at, unsigned char value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto cut = [&](size_t count) { return std::vector<unsigned char>(good.begin(), good.end() - count); };
    auto plus = [&](unsigned char extra) {
        auto bytes = good;
        bytes.push_back(extra);
        return bytes;
    };
    const Case cases[] = {
        {"other magic", with(0, 'X'), 0},
        {"header cut short", std::vector<unsigned char>(good.begin(), good.begin() + 7), 0},
        {"no codes", std::vector<unsigned char>(good.begin(), good.begin() + 8), 5},
        {"last pixel missing", cut(4), 5},
        {"literal cut inside a pixel", cut(1), 5},
        {"run past the last pixel", with(20, 0x01), 5},
        {"literal past the last pixel", with(20, 0x81), 5},
        {"bytes after the last pixel", plus(0x00), 5},
        {"zero width", with(4, 0x00), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const forms::PictureData data{c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())};
        EXPECT_EQ(nullptr, forms::PictureBitmap(data));
        EXPECT_EQ(c.width, forms::PictureSize(data).cx);
    }
}

TEST(Picture, LinkedPicturesAreTheCommittedBitmaps) {
    struct Case {
        const forms::PictureData& data;
        const wchar_t* bmp;
        LONG width, height;
    };
    const Case cases[] = {
        {assets::kBackground, L"background.bmp", 550, 344},
        {assets::kMsp430Board, L"msp430.bmp", 150, 199},
        {assets::kStellarisBoard, L"stellaris.bmp", 150, 197},
    };
    for (const Case& c : cases) {
        // The L"" prefix makes the concatenated ASSETS_DIR literal wide as well.
        const std::wstring path = std::wstring(L"" ASSETS_DIR L"/") + c.bmp;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        const SIZE size = forms::PictureSize(c.data);
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);

        HBITMAP packed = forms::PictureBitmap(c.data);
        ASSERT_NE(nullptr, packed);
        HBITMAP committed = static_cast<HBITMAP>(
            LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        ASSERT_NE(nullptr, committed);
        // Both are read at the packed picture's size, so a committed file of another size fails
        // the line count or the comparison; the committed bitmap can be deleted at once because
        // Pixels holds its own copy.
        const Pixels expected(committed, size), actual(packed, size);
        DeleteObject(committed);
        ASSERT_EQ(c.height, expected.Lines());
        ASSERT_EQ(c.height, actual.Lines());
        EXPECT_TRUE(expected == actual);
    }
}

}  // namespace
