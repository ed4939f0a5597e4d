/*
 * Converts between a Picture's 32-bit top-down pixels and the clipboard's packed DIBs. Writing
 * puts a plain 32-bit header in front of the rows in bottom-up order. Reading first checks the
 * header's sizes against the buffer. GDI then draws the DIB, whatever its format, into a top-down
 * 32-bit DIB section, and the pixels are copied out of it. Both directions use the top-down layout
 * that topDownBitmapInfo describes.
 */
#include "win32/dib.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace answerbook {
namespace {

// A clipboard picture beyond this many pixels is not taken.
constexpr long long kLargestPicture = 64LL * 1024 * 1024;

// The bytes a packed DIB's header says it needs before its pixels: the
// header, the colour masks and the colour table.
std::size_t headerBytes(const BITMAPINFOHEADER& h) {
  // biSize rather than sizeof: a longer V4 or V5 header holds its masks inside it, and only a
  // plain BITMAPINFOHEADER with BI_BITFIELDS is followed by three DWORD masks.
  std::size_t bytes = h.biSize;
  if (h.biSize == sizeof(BITMAPINFOHEADER) && h.biCompression == BI_BITFIELDS) bytes += 3 * sizeof(DWORD);
  std::size_t colours = h.biClrUsed;
  // A palette format that gives no count has the full table: 8 bits per pixel means 256 entries, 4
  // means 16.
  if (colours == 0 && h.biBitCount <= 8) colours = std::size_t{1} << h.biBitCount;
  return bytes + colours * sizeof(RGBQUAD);
}

}  // namespace

BITMAPINFO topDownBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::vector<std::byte> packedDibOf(const Picture& picture) {
  if (picture.empty()) return {};
  const auto pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  // The copy below reads width times height pixels, so a vector of any other length gives no
  // bytes.
  if (picture.argb.size() != pixels) return {};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = picture.height;  // bottom row first, as readers of CF_DIB expect
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(pixels * 4);
  std::vector<std::byte> dib(sizeof header + pixels * 4);
  std::memcpy(dib.data(), &header, sizeof header);
  const auto width = static_cast<std::size_t>(picture.width);
  for (int y = 0; y < picture.height; ++y) {
    // 0xAARRGGBB in memory is B, G, R, A: a DIB's own order.
    const std::uint32_t* row = picture.argb.data() + static_cast<std::size_t>(picture.height - 1 - y) * width;
    std::memcpy(dib.data() + sizeof header + static_cast<std::size_t>(y) * width * 4, row, width * 4);
  }
  return dib;
}

Picture pictureOfPackedDib(const void* bytes, std::size_t size) {
  Picture picture;
  if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER)) return picture;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biWidth <= 0 ||
      header.biHeight == 0 || header.biBitCount > 32) {
    return picture;
  }
  const long long width = header.biWidth;
  const long long height = std::llabs(static_cast<long long>(header.biHeight));
  // Width and height are long long, so even the largest header values multiply without overflow
  // before this limit is checked.
  if (width * height > kLargestPicture) return picture;
  const std::size_t offset = headerBytes(header);
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, rounded up to 96,
  // which is 12 bytes.
  const long long stride = ((width * header.biBitCount + 31) / 32) * 4;
  const bool compressed = header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS;
  // Compressed pixels have no fixed row size, so the header's own biSizeImage is what must fit.
  const std::size_t needed = compressed ? header.biSizeImage : static_cast<std::size_t>(stride * height);
  // The check is written as a subtraction, after offset is known to be within size, so offset plus
  // needed cannot wrap.
  if (offset > size || needed > size - offset) return picture;

  const BITMAPINFO target = topDownBitmapInfo(static_cast<int>(width), static_cast<int>(height));
  void* pixels = nullptr;
  const HDC dc = ::CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = ::CreateDIBSection(dc, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (dc == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    if (dc != nullptr) ::DeleteDC(dc);
    return picture;
  }
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  const auto* info = static_cast<const BITMAPINFO*>(bytes);
  const auto* bits = static_cast<const std::byte*>(bytes) + offset;
  // GDI reads the source's header, masks and palette itself and converts them into the section's
  // 32-bit pixels; it returns the number of lines drawn, 0 on failure.
  const int drawn = ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                                        static_cast<UINT>(height), bits, info, DIB_RGB_COLORS);
  ::GdiFlush();
  if (drawn > 0) {
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    const auto* source = static_cast<const std::uint32_t*>(pixels);
    picture.argb.assign(source, source + width * height);
    for (std::uint32_t& pixel : picture.argb) pixel |= 0xFF000000u;
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return picture;
}

}  // namespace answerbook
