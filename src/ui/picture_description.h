#pragma once

#include <string>

namespace answerbook {

// What a picture box shows, in words, for screen readers: "no circles",
// "1 circle drawn", "12 circles drawn", "a picture, 3 circles drawn".
std::string pictureBoxDescription(long long circlesDrawn, bool hasPicture);

}  // namespace answerbook
