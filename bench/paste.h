#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace answerbook::bench {

// Pastes into the answer box of the real window, through the clipboard,
// until the window has shown them: a megabyte that is one word without a
// blank against the same letters with blanks between words, and 20 MB in
// lines against one megabyte in lines. Files go into folders made under
// `scratch`.
std::vector<Figure> pasteFigures(const std::string& scratch);

}  // namespace answerbook::bench
