#include "forms/picture.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace forms {
namespace {

// Packed layout, written by assets/draw_art.py: "RL24", width and height (16 bits each, little
// endian), then codes until width * height pixels are given, rows top to bottom. A code byte c
// below 0x80 repeats the next pixel c + 1 times; c from 0x80 up is followed by c - 0x7F pixels.
// A pixel is three bytes: blue, green, red. Runs may carry on from one row into the next.
constexpr unsigned char kMagic[4] = {'R', 'L', '2', '4'};
constexpr std::uint32_t kHeaderSize = 8;

SIZE ReadSize(const PictureData& picture) {
    if (picture.bytes == nullptr || picture.size < kHeaderSize ||
        std::memcmp(picture.bytes, kMagic, sizeof kMagic) != 0)
        return {0, 0};
    const unsigned char* p = picture.bytes + 4;
    const SIZE size{p[0] | p[1] << 8, p[2] | p[3] << 8};
    if (size.cx == 0 || size.cy == 0) return {0, 0};
    return size;
}

// Unpacks into top-down rows of 32-bit pixels, the screen's own format under Wine, so that
// drawing the picture is a plain copy. False when the codes don't give exactly the
// picture's pixels with exactly the data's bytes.
bool Unpack(const PictureData& picture, SIZE size, std::uint32_t* bits) {
    const std::uint32_t width = static_cast<std::uint32_t>(size.cx);
    const std::uint32_t count = width * static_cast<std::uint32_t>(size.cy);
    const unsigned char* in = picture.bytes + kHeaderSize;
    const unsigned char* end = picture.bytes + picture.size;
    std::uint32_t done = 0;
    while (done < count) {
        if (in == end) return false;
        const unsigned c = *in++;
        const bool run = c < 0x80;
        const std::uint32_t n = run ? c + 1 : c - 0x7F;
        if (n > count - done) return false;
        if (static_cast<std::uint32_t>(end - in) < (run ? 3 : 3 * n)) return false;
        for (std::uint32_t k = 0; k < n; ++k, ++done) {
            bits[done] = in[0] | in[1] << 8 | static_cast<std::uint32_t>(in[2]) << 16;
            if (!run) in += 3;
        }
        if (run) in += 3;
    }
    return in == end;
}

struct DeleteBitmap {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteBitmap>;

OwnedBitmap Decode(const PictureData& picture) {
    const SIZE size = ReadSize(picture);
    if (size.cx == 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down, as the data is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return nullptr;
    if (!Unpack(picture, size, static_cast<std::uint32_t*>(bits))) return nullptr;
    GdiFlush();
    return bitmap;
}

}  // namespace

HBITMAP PictureBitmap(const PictureData& picture) {
    // Kept until the program ends; a picture that could not be made is tried again next time.
    static std::map<const PictureData*, OwnedBitmap> cache;
    auto found = cache.find(&picture);
    if (found != cache.end()) return found->second.get();
    OwnedBitmap bitmap = Decode(picture);
    if (!bitmap) return nullptr;
    return cache.emplace(&picture, std::move(bitmap)).first->second.get();
}

SIZE PictureSize(const PictureData& picture) {
    return ReadSize(picture);
}

}  // namespace forms
