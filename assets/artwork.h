// The pictures that the pages show, linked into the program as packed data.
#pragma once
#include "forms/design.h"

namespace assets {

extern const forms::PictureData kBackground;      // 550 x 344
extern const forms::PictureData kMsp430Board;     // 150 x 199
extern const forms::PictureData kStellarisBoard;  // 150 x 197

}  // namespace assets
