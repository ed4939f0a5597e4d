#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace answerbook::bench {

// answerbook-report on a class folder of 200 students with five runs each
// (about 100 MB), reported to a page, against cat reading the same files to
// /dev/null; and its peak memory for 200 students against 50.
// `peakOf` runs a program and prints its peak memory.
std::vector<Figure> reportFigures(const std::string& report, const std::string& peakOf, const std::string& scratch);

}  // namespace answerbook::bench
