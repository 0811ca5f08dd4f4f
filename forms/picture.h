// Pictures linked into the program as packed data, drawn unscaled at one bitmap pixel to one
// screen pixel.
#pragma once
#include <windows.h>

#include "forms/design.h"

namespace forms {

// The picture as a 32-bit DIB section, unpacked at the first call for this PictureData and
// kept for the life of the program, by the PictureData's address (so pass one that lives as
// long, like the linked pictures): the caller selects it into a DC but never deletes it.
// nullptr when the data is damaged or the bitmap cannot be created (then nothing is kept).
// UI thread only.
HBITMAP PictureBitmap(const PictureData& picture);

// Width and height in pixels, read from the packed data's header; {0, 0} when the data
// does not start with a packed picture's header.
SIZE PictureSize(const PictureData& picture);

}  // namespace forms
