#pragma once

namespace answerbook {

// The control table measures in twips, twentieths of a printer's point.
inline constexpr int kTwipsPerInch = 1440;

// Twips in a window's pixels at its logical dpi, to the nearest pixel: 15
// twips to a pixel at 96 dpi, so that the window is as large in inches on
// every screen.
int twipsToPixels(int twips, double dpi);

struct PixelRect {
  int x, y, width, height;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle of the table, each of its numbers rounded on its own: a
// control's right edge is where its left and its width put it.
PixelRect twipsToPixels(int left, int top, int width, int height, double dpiX, double dpiY);

}  // namespace answerbook
