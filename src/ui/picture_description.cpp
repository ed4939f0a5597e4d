/*
 * Puts a picture box's circle count, and whether it holds a picture, into words for screen
 * readers.
 */
#include "ui/picture_description.h"

namespace answerbook {

std::string pictureBoxDescription(long long circlesDrawn, bool hasPicture) {
  const std::string drawn = circlesDrawn == 0   ? "no circles"
                            : circlesDrawn == 1 ? "1 circle drawn"
                                                : std::to_string(circlesDrawn) + " circles drawn";
  // The picture is named before the count: 3 circles with a picture give "a picture, 3 circles
  // drawn".
  return hasPicture ? "a picture, " + drawn : drawn;
}

}  // namespace answerbook
