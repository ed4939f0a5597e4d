#include "ui/twips.h"

#include <gtest/gtest.h>

namespace answerbook {
namespace {

TEST(Twips, BecomePixelsAtTheScreensLogicalDpi) {
  const struct {
    int twips;
    double dpi;
    int pixels;
  } cases[] = {
      {15, 96, 1},         {240, 96, 16},        {10875, 96, 725},  {8595, 96, 573},
      {0, 96, 0},          {1440, 120, 120},     {495, 120, 41},    // 41.25
      {855, 144, 86},      // 85.5: a half goes up
      {975, 144, 98},      // 97.5
      {5175, 192, 690},    {300, 72, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " dpi";
  }
}

TEST(Twips, ARectangleRoundsEachOfItsNumbersOnItsOwn) {
  EXPECT_EQ(twipsToPixels(240, 720, 5175, 5255, 96, 96), (PixelRect{16, 48, 345, 350}));
  // The window's controls at 144 dpi across and 96 down, as a screen with
  // pixels that are not square has them.
  EXPECT_EQ(twipsToPixels(1200, 240, 855, 495, 144, 96), (PixelRect{120, 16, 86, 33}));
}

}  // namespace
}  // namespace answerbook
