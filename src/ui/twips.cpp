/*
 * Turns the control table's twips into pixels at a window's dpi, rounding each value to the
 * nearest pixel.
 */
#include "ui/twips.h"

#include <cmath>

namespace answerbook {

// At 96 dpi, 735 twips give 735 * 96 / 1440 = 49 pixels.
int twipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }

PixelRect twipsToPixels(int left, int top, int width, int height, double dpiX, double dpiY) {
  return {twipsToPixels(left, dpiX), twipsToPixels(top, dpiY), twipsToPixels(width, dpiX),
          twipsToPixels(height, dpiY)};
}

}  // namespace answerbook
