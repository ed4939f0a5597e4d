#pragma once

#include <cstddef>
#include <vector>

#include "platform/picture.h"
#include "win32/win32_api.h"

namespace answerbook {

// The header of 32-bit pixels, top row first, as a Picture holds them:
// 0xAARRGGBB in memory is a DIB's own B, G, R, A.
BITMAPINFO topDownBitmapInfo(int width, int height);

// A picture as a packed device-independent bitmap, the clipboard's CF_DIB:
// a BITMAPINFOHEADER and 32-bit pixels, bottom row first.
std::vector<std::byte> packedDibOf(const Picture& picture);

// The picture a packed DIB of any format holds, drawn by GDI into 32-bit
// pixels, every one opaque (a DIB's fourth byte is no reliable alpha). An
// empty picture when the bytes are no DIB that GDI can draw or are larger
// than a screen could need.
Picture pictureOfPackedDib(const void* bytes, std::size_t size);

}  // namespace answerbook
