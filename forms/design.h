// A form and its controls as data: one table per design, read when the form loads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace forms {

// OLE colour: 0x00BBGGRR for a fixed colour, 0x800000nn for Windows system colour nn.
using OleColor = std::uint32_t;

struct FontDesign {
    const wchar_t* name;
    float points;
    int weight;        // 400 normal, 700 bold
    bool italic;
};

// A 24-bit picture linked into the program, in the packed form that forms/picture.cpp reads.
struct PictureData {
    const unsigned char* bytes;
    std::uint32_t size;
};

enum class ControlKind { CommandButton, PictureBox, Label };

struct ControlDesign {
    const char* name = "";
    int index = -1;                 // member of a control array when 0 or more
    ControlKind kind = ControlKind::CommandButton;
    const char* container = nullptr;  // name of the picture box that holds it; nullptr: the form
    int left = 0, top = 0, width = 0, height = 0;  // twips, from the container's top-left corner
    int tabIndex = 0;
    const wchar_t* caption = L"";   // LF starts a second line
    const FontDesign* font = nullptr;  // nullptr: the form's font
    OleColor backColor = 0x8000000F;   // COLOR_BTNFACE
    const PictureData* picture = nullptr;  // drawn unscaled at the top-left corner
};

struct FormDesign {
    std::string caption;            // ANSI: form windows are ANSI windows
    int clientWidth, clientHeight;  // twips
    OleColor backColor;
    FontDesign font;
    int iconResource;               // icon group of the program file, 0 for none; one for all forms
    std::vector<ControlDesign> controls;  // per container, topmost first
};

// Builders that keep the design tables readable.
inline ControlDesign Placed(ControlKind kind, const char* name, int left, int top, int width, int height,
                            int tabIndex) {
    ControlDesign c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tabIndex = tabIndex;
    return c;
}

inline ControlDesign Button(const char* name, int left, int top, int width, int height, int tabIndex,
                            const wchar_t* caption) {
    ControlDesign c = Placed(ControlKind::CommandButton, name, left, top, width, height, tabIndex);
    c.caption = caption;
    return c;
}

inline ControlDesign PictureBox(const char* name, int left, int top, int width, int height, int tabIndex,
                                OleColor backColor, const PictureData* picture, const FontDesign* font) {
    ControlDesign c = Placed(ControlKind::PictureBox, name, left, top, width, height, tabIndex);
    c.backColor = backColor;
    c.picture = picture;
    c.font = font;
    return c;
}

inline ControlDesign Label(const char* name, int left, int top, int width, int height, int tabIndex,
                           const wchar_t* caption, const FontDesign* font, OleColor backColor) {
    ControlDesign c = Placed(ControlKind::Label, name, left, top, width, height, tabIndex);
    c.caption = caption;
    c.font = font;
    c.backColor = backColor;
    return c;
}

inline ControlDesign Member(ControlDesign c, int index) { c.index = index; return c; }
inline ControlDesign Inside(ControlDesign c, const char* container) { c.container = container; return c; }

}  // namespace forms
