#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace answerbook::bench {

// Where the Windows programs and Wine are.
struct WineSetup {
  std::string wine;            // wine64
  std::string wineserver;
  std::string program;         // answerbook.exe as delivered
  std::string minimalProgram;  // minimal_win32_window.exe
  std::string clicks;          // win32_question_clicks.exe
  std::string prefix;          // the benchmark's own Wine prefix, made once
};

// The native Windows window under Wine, on an X server of the benchmark's
// own: the start-up of answerbook.exe to its first input box against a
// minimal Win32 window, and Next Question / Answer with 1 MiB in the
// question box against the same click on an empty box.
std::vector<Figure> wineFigures(const WineSetup& setup, const std::string& scratch);

}  // namespace answerbook::bench
