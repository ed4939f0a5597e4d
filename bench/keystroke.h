#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace answerbook::bench {

// A keystroke in an answer box that holds 100 KiB, in the real window with
// the program's own drafts on the disk, against the same keystroke with no
// draft kept; and the keystroke on which the draft timer ticks. Files go
// into folders made under `scratch`.
std::vector<Figure> keystrokeFigures(const std::string& scratch);

}  // namespace answerbook::bench
