// The built program file's resources, read the way the system reads them: the icon group and
// its ten images, the version block, and nothing else.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Concatenating the empty wide literal with DISCMENU_EXE turns the macro's string into a wide
// literal, so the macro must expand to a string literal. The same path is loaded as a module for
// the resource tests and passed directly to the version functions.
const wchar_t kProgram[] = L"" DISCMENU_EXE;
// The icon group and its images are expected under the neutral language and the version block
// under US English. A resource filed under any other language fails the one-element language
// comparison.
const WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
const WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Loads the file as a data file, so its resources can be enumerated and read without running its
// code. Copying is deleted so that only one object frees the handle. If loading fails, the handle
// stays null, and every user asserts on that before reading.
struct Module {
    HMODULE handle = LoadLibraryExW(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module() {
        if (handle) FreeLibrary(handle);
    }
};

// For a numeric id, IS_INTRESOURCE holds and the low WORD is the id, so MAKEINTRESOURCEW(14) comes
// back as 14.
WORD Id(LPCWSTR name) {  // a named resource or type shows up as 0xFFFF, which no expected list holds
    return IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0xFFFF;
}

// All three callbacks work the same way: the LONG_PTR carries a pointer to the caller's vector,
// and returning TRUE lets the enumeration run to its end.
BOOL CALLBACK AddType(HMODULE, LPWSTR type, LONG_PTR out) {
    reinterpret_cast<std::vector<WORD>*>(out)->push_back(Id(type));
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
    reinterpret_cast<std::vector<WORD>*>(out)->push_back(Id(name));
    return TRUE;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR out) {
    reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
    return TRUE;
}

// Sorting makes the comparison independent of the order the system enumerates in. The
// enumeration's result is ignored, so a failure shows up as an empty list that fails the
// comparison.
std::vector<WORD> ResourceTypes(HMODULE module) {
    std::vector<WORD> types;
    EnumResourceTypesW(module, AddType, reinterpret_cast<LONG_PTR>(&types));
    std::sort(types.begin(), types.end());
    return types;
}

std::vector<WORD> ResourceNames(HMODULE module, WORD type) {
    std::vector<WORD> names;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(type), AddName, reinterpret_cast<LONG_PTR>(&names));
    std::sort(names.begin(), names.end());
    return names;
}

// Left unsorted: every expected list here holds a single language, so order cannot matter.
std::vector<WORD> ResourceLanguages(HMODULE module, WORD type, WORD name) {
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// The bytes of one resource; empty when it is not there.
std::vector<unsigned char> ResourceBytes(HMODULE module, WORD type, WORD name, WORD language) {
    // The vector is built from the locked range, so its bytes are copied out and stay usable after
    // the module is freed. A missing resource or a failed lock both give an empty vector.
    HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name), language);
    if (!found) return {};
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return bytes ? std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found))
                 : std::vector<unsigned char>{};
}

class ProgramResources : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp stops the test body, so no test reaches the resource calls with a
    // null handle.
    void SetUp() override { ASSERT_NE(nullptr, module_.handle) << "cannot open the program file"; }
    HMODULE Handle() const { return module_.handle; }

private:
    Module module_;
};

TEST_F(ProgramResources, CarriesOnlyTheIconGroupItsImagesAndTheVersionBlock) {
    // Sorted type ids: 3, 14 and 16 stand for RT_ICON, RT_GROUP_ICON and RT_VERSION. Any further
    // type, including a named one (0xFFFF), makes the list differ.
    EXPECT_EQ((std::vector<WORD>{3, 14, 16}), ResourceTypes(Handle())) << "RT_ICON, RT_GROUP_ICON, RT_VERSION";

    struct Row {
        WORD type;
        std::vector<WORD> names;
        WORD language;
    };
    const Row rows[] = {
        {14, {1}, kNeutral},
        {3, {30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30010}, kNeutral},
        {16, {1}, kEnglishUs},
    };
    // For each type, the names must match exactly, and each name must carry exactly one language.
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        EXPECT_EQ(row.names, ResourceNames(Handle(), row.type));
        for (WORD name : row.names) {
            SCOPED_TRACE("name " + std::to_string(name));
            EXPECT_EQ(std::vector<WORD>{row.language}, ResourceLanguages(Handle(), row.type, name));
        }
    }
}

#pragma pack(push, 2)
// Packing at 2 keeps these structs at the file layout with no padding. The header is 6 bytes and
// each entry 14 bytes; with default packing an entry would grow to 16 and every later entry would
// be misread.
struct GroupHeader {
    WORD reserved, type, count;
};
struct GroupEntry {
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, IconGroupOffersEightBitImagesFirstThenAlphaImages) {
    const std::vector<unsigned char> group = ResourceBytes(Handle(), 14, 1, kNeutral);
    // 6 + 10 × 14 = 146 bytes. This check also keeps every memcpy below inside the buffer.
    ASSERT_EQ(sizeof(GroupHeader) + 10 * sizeof(GroupEntry), group.size());
    GroupHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    EXPECT_EQ(0, header.reserved);
    EXPECT_EQ(1, header.type) << "an icon group, not a cursor group";
    EXPECT_EQ(10, header.count);

    struct Row {
        int size, bitCount;
        DWORD bytes;
    };
    // Expected order: five 8-bit images from 128 down to 16 pixels, then five 32-bit images in the
    // same sizes. Entry k must also carry id 30001 + k.
    const Row rows[] = {{128, 8, 19496}, {64, 8, 5672}, {48, 8, 3752}, {32, 8, 2216}, {16, 8, 1384},
                        {128, 32, 67624}, {64, 32, 16936}, {48, 32, 9640}, {32, 32, 4264}, {16, 32, 1128}};
    for (int k = 0; k < 10; ++k) {
        const Row& row = rows[k];
        SCOPED_TRACE("entry " + std::to_string(k + 1));
        GroupEntry entry;
        std::memcpy(&entry, group.data() + sizeof header + k * sizeof entry, sizeof entry);
        EXPECT_EQ(row.size, entry.width);
        EXPECT_EQ(row.size, entry.height);
        EXPECT_EQ(0, entry.colourCount);
        EXPECT_EQ(0, entry.reserved);
        EXPECT_EQ(1, entry.planes);
        EXPECT_EQ(row.bitCount, entry.bitCount);
        EXPECT_EQ(row.bytes, entry.bytes);
        EXPECT_EQ(30001 + k, entry.id);

        // The image: an uncompressed icon DIB (double height, the colour table of an 8-bit
        // image, colour bits, then the AND mask), not a PNG.
        const std::vector<unsigned char> image = ResourceBytes(Handle(), 3, entry.id, kNeutral);
        ASSERT_EQ(row.bytes, image.size());
        BITMAPINFOHEADER info;
        std::memcpy(&info, image.data(), sizeof info);
        EXPECT_EQ(sizeof info, info.biSize);
        EXPECT_EQ(row.size, info.biWidth);
        EXPECT_EQ(2 * row.size, info.biHeight);
        EXPECT_EQ(1, info.biPlanes);
        EXPECT_EQ(row.bitCount, info.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), info.biCompression);
        EXPECT_TRUE(info.biClrUsed == 0 || (row.bitCount == 8 && info.biClrUsed == 256));

        // Worked size for the 32-pixel 8-bit row: table 1024, colour stride (32·8/8 + 3) & ~3 =
        // 32, mask stride (32 + 31)/32·4 = 4. That gives 40 + 1024 + (32 + 4)·32 = 2216, matching
        // the row. The 32-bit one gives 40 + 0 + (128 + 4)·32 = 4264.
        const size_t table = row.bitCount == 8 ? 256 * 4 : 0;
        const size_t colourStride = (static_cast<size_t>(row.size) * row.bitCount / 8 + 3) & ~size_t{3};
        const size_t maskStride = (static_cast<size_t>(row.size) + 31) / 32 * 4;
        ASSERT_EQ(image.size(), sizeof info + table + (colourStride + maskStride) * row.size);

        // Transparency: the 8-bit images mark it in the mask, the 32-bit ones in alpha. The
        // corners lie outside the picture, the centre inside it.
        const unsigned char* colours = image.data() + sizeof info + table;
        // The mask follows all size colour rows. It covers only the picture's height, not the
        // doubled height in biHeight.
        const unsigned char* mask = colours + colourStride * row.size;
        // Rows are stored bottom-up, so y = size − 1 is the top row. Bit 0x80 of each byte is the
        // leftmost of its eight pixels.
        const auto masked = [&](int x, int y) {  // y counted from the bottom row
            return (mask[y * maskStride + x / 8] & (0x80 >> (x % 8))) != 0;
        };
        // For the 16-pixel image, inside = 4, so the pixel tested is (4, 11) counted from the
        // bottom, which is four rows down from the top.
        const int inside = row.size * 3 / 10;  // on the disc, clear of its hole
        EXPECT_TRUE(masked(0, row.size - 1)) << "top left corner transparent";
        EXPECT_FALSE(masked(inside, row.size - 1 - inside)) << "disc opaque";
        if (row.bitCount == 32) {
            // A 32-bit BI_RGB pixel is four bytes in blue, green, red, alpha order, so byte 3 is
            // alpha.
            const auto alpha = [&](int x, int y) { return colours[y * colourStride + x * 4 + 3]; };
            EXPECT_EQ(0, alpha(0, row.size - 1));
            EXPECT_EQ(255, alpha(inside, row.size - 1 - inside));
        }

        // And the system makes an icon of it.
        HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                              TRUE, 0x00030000, row.size, row.size, LR_DEFAULTCOLOR);
        // The call parses the same bytes as an icon in the version-3 format at the row's size. A
        // null handle means the system rejected the image.
        EXPECT_NE(nullptr, icon);
        if (icon) DestroyIcon(icon);
    }
}

// The version block as the system's version functions read it.
class VersionBlock : public ::testing::Test {
protected:
    // The version functions read the file by path, independently of the Module object. The second
    // argument of the size call is an output that is not used.
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(kProgram, &ignored);
        ASSERT_NE(0u, size);
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(kProgram, 0, size, block_.data()));
    }
    // The value at a sub-block path, or nullptr with length 0 when there is none.
    const void* Query(const wchar_t* path, UINT* length) {
        void* value = nullptr;
        *length = 0;
        // On success, value points inside block_, so it stays valid only while the fixture lives.
        if (!VerQueryValueW(block_.data(), path, &value, length)) return nullptr;
        return value;
    }

private:
    std::vector<unsigned char> block_;
};

TEST_F(VersionBlock, FixedPartNamesVersionOneOfAWindowsApplication) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &length));
    ASSERT_NE(nullptr, fixed);
    ASSERT_EQ(sizeof *fixed, length);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS) << "1.0";
    EXPECT_EQ(0x0000001Fu, fixed->dwFileVersionLS) << "0.31";
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x0000001Fu, fixed->dwProductVersionLS);
    EXPECT_EQ(0u, fixed->dwFileFlagsMask);
    EXPECT_EQ(0u, fixed->dwFileFlags);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), fixed->dwFileOS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
    EXPECT_EQ(0u, fixed->dwFileSubtype);
    EXPECT_EQ(0u, fixed->dwFileDateMS);
    EXPECT_EQ(0u, fixed->dwFileDateLS);
}

TEST_F(VersionBlock, TranslationListHoldsEnglishUsUnicodeOnly) {
    UINT length = 0;
    const auto* words = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(nullptr, words);
    // Each translation is a language WORD followed by a code-page WORD, so 4 bytes means exactly
    // one pair.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(0x0409, words[0]);
    EXPECT_EQ(1200, words[1]);
}

TEST_F(VersionBlock, StringTableAnswersItsSixKeysAndNoOther) {
    struct Row {
        const wchar_t* key;
        const wchar_t* value;  // nullptr: no such string
    };
    const Row rows[] = {
        {L"CompanyName", L"Brevalk"},        {L"ProductName", L"Pelorin"},
        {L"FileVersion", L"1.00.0031"},      {L"ProductVersion", L"1.00.0031"},
        {L"InternalName", L"DiscMenu"},      {L"OriginalFilename", L"DiscMenu.exe"},
        {L"LegalCopyright", nullptr},        {L"FileDescription", nullptr},
        {L"Comments", nullptr},
    };
    for (const Row& row : rows) {
        // The sub-block name is language 0409 and code page 04B0 (1200 in decimal) in hex, the
        // same pair as the translation list.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + row.key;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        UINT length = 0;
        const auto* text = static_cast<const wchar_t*>(Query(path.c_str(), &length));
        // A key counts as absent if the lookup fails or returns an empty value.
        if (!row.value) {
            EXPECT_TRUE(text == nullptr || length == 0);
            continue;
        }
        ASSERT_NE(nullptr, text);
        // wcsnlen bounds the read by length and drops the terminating NUL, so only the characters
        // are compared.
        EXPECT_EQ(std::wstring(row.value), std::wstring(text, wcsnlen(text, length)));
    }
}

// One node of the raw VS_VERSIONINFO tree: its key, its value bytes and its children.
struct VersionNode {
    std::wstring key;
    std::vector<unsigned char> value;
    std::vector<VersionNode> children;
};

size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Reads the node at `offset` of the block; returns the offset after it.
size_t ReadVersionNode(const std::vector<unsigned char>& block, size_t offset, VersionNode* node) {
    // Each node starts with three WORDs: its total byte length including children, the value
    // length, and the type. After them come the NUL-terminated UTF-16 key, padding to 4 bytes, the
    // value, more padding, and then the children.
    WORD length = 0, valueLength = 0, type = 0;
    std::memcpy(&length, &block.at(offset), 2);
    std::memcpy(&valueLength, &block.at(offset + 2), 2);
    std::memcpy(&type, &block.at(offset + 4), 2);
    const size_t end = offset + length;
    // block.at throws std::out_of_range on a read past the block. ASSERT_NO_THROW catches that as
    // well as these runtime_errors.
    if (length < 6 || end > block.size()) throw std::runtime_error("node runs past its parent");
    size_t at = offset + 6;
    for (wchar_t c; std::memcpy(&c, &block.at(at), 2), at += 2, c != 0;) node->key += c;
    at = Align4(at);
    // Type 1 marks a text value whose length counts WCHARs, so a valueLength of 9 means 18 bytes.
    // Any other type counts bytes.
    const size_t valueBytes = type == 1 ? valueLength * 2u : valueLength;
    if (at + valueBytes > end) throw std::runtime_error("value runs past its node");
    node->value.assign(block.begin() + static_cast<long>(at), block.begin() + static_cast<long>(at + valueBytes));
    at = Align4(at + valueBytes);
    // Children are read until the node's own end. Each child's end is aligned because the next
    // sibling starts on a 4-byte boundary.
    while (at < end) {
        node->children.emplace_back();
        at = Align4(ReadVersionNode(block, at, &node->children.back()));
    }
    // Returning end rather than at keeps any trailing padding inside this node from shifting the
    // parent's next child.
    return end;
}

std::vector<std::wstring> Keys(const VersionNode& node) {
    std::vector<std::wstring> keys;
    for (const VersionNode& child : node.children) keys.push_back(child.key);
    return keys;
}

// Writes each character low byte first, including the final NUL, to match the little-endian raw
// value. This relies on wchar_t being 16 bits, as on Windows. For example, "A" gives 41 00 00 00.
std::vector<unsigned char> Utf16(const wchar_t* text) {
    std::vector<unsigned char> bytes;
    for (const wchar_t* p = text;; ++p) {
        bytes.push_back(static_cast<unsigned char>(*p & 0xFF));
        bytes.push_back(static_cast<unsigned char>(*p >> 8));
        if (*p == 0) return bytes;
    }
}

TEST(VersionResource, VarFileInfoComesBeforeTheStringTableOfSixStrings) {
    Module module;
    ASSERT_NE(nullptr, module.handle);
    // The block is read as raw bytes, so the order of children and the absence of extra keys are
    // checked, which VerQueryValueW does not show.
    const std::vector<unsigned char> block = ResourceBytes(module.handle, 16, 1, kEnglishUs);
    ASSERT_FALSE(block.empty());
    VersionNode root;
    ASSERT_NO_THROW(ReadVersionNode(block, 0, &root));
    EXPECT_EQ(L"VS_VERSION_INFO", root.key);
    ASSERT_EQ((std::vector<std::wstring>{L"VarFileInfo", L"StringFileInfo"}), Keys(root));

    const VersionNode& var = root.children[0];
    ASSERT_EQ(std::vector<std::wstring>{L"Translation"}, Keys(var));
    // These bytes are the little-endian WORDs 0x0409 and 0x04B0.
    EXPECT_EQ((std::vector<unsigned char>{0x09, 0x04, 0xB0, 0x04}), var.children[0].value);

    const VersionNode& strings = root.children[1];
    ASSERT_EQ(std::vector<std::wstring>{L"040904B0"}, Keys(strings));
    const VersionNode& table = strings.children[0];
    ASSERT_EQ((std::vector<std::wstring>{L"CompanyName", L"ProductName", L"FileVersion", L"ProductVersion",
                                         L"InternalName", L"OriginalFilename"}),
              Keys(table));
    const wchar_t* values[] = {L"Brevalk", L"Pelorin", L"1.00.0031", L"1.00.0031", L"DiscMenu", L"DiscMenu.exe"};
    // The six keys are already asserted, so k never runs past values.
    for (size_t k = 0; k < table.children.size(); ++k) {
        SCOPED_TRACE(std::string(table.children[k].key.begin(), table.children[k].key.end()));
        EXPECT_EQ(Utf16(values[k]), table.children[k].value) << "UTF-16, ending with a NUL";
    }
}

}  // namespace
