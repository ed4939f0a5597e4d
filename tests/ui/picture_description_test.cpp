/*
 * Pins the description a picture box gives, from its circle count and whether it holds a picture.
 */
#include "ui/picture_description.h"

#include <gtest/gtest.h>

namespace answerbook {
namespace {

TEST(PictureBoxDescription, SaysWhatTheBoxShows) {
  const struct {
    long long circles;
    bool picture;
    const char* said;
  } cases[] = {
      {0, false, "no circles"},
      {1, false, "1 circle drawn"},
      {2, false, "2 circles drawn"},
      {100000, false, "100000 circles drawn"},
      {0, true, "a picture, no circles"},
      {3, true, "a picture, 3 circles drawn"},
  };
  // Counts are plain numbers with no grouping, and only 1 takes the singular "circle".
  for (const auto& c : cases) {
    EXPECT_EQ(pictureBoxDescription(c.circles, c.picture), c.said) << c.circles << (c.picture ? " with a picture" : "");
  }
}

}  // namespace
}  // namespace answerbook
