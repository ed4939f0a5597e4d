#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace answerbook::bench {

// A paste of a megabyte into the answer box of the real window, through the
// clipboard, until the window has shown it: one word without a blank against
// the same characters with blanks between words. Files go into folders made
// under `scratch`.
std::vector<Figure> pasteFigures(const std::string& scratch);

}  // namespace answerbook::bench
