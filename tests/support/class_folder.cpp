/*
 * Builds folders of record files for a class by playing scripted students through the program's
 * own logic. usualRun writes a standard exam as timed steps, using timeAfter for the times.
 * recordFilesOf replays all of one student's runs on a single FakeRun and collects the files left
 * behind. writeClassFolder writes those bytes to disk under each student's file names.
 */
#include "support/class_folder.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/codepage.h"
#include "support/run_builder.h"

namespace answerbook::testing {

// The total in seconds wraps at a day. For example, "23:59:30" plus 1 minute is 86430 seconds,
// which wraps to 30 and gives "00:00:30".
std::string timeAfter(const std::string& time, int minutes, int seconds) {
  const int total = (std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                     std::stoi(time.substr(6, 2)) + minutes * 60 + seconds) %
                    (24 * 3600);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
  return text;
}

ScriptedRun usualRun(const std::string& date, const std::string& start, int minutes, std::size_t answerLength) {
  ScriptedRun run;
  run.date = date;
  run.start = start;
  for (int p = 1; p <= 6; ++p) {
    // Problem p is shown 1 + (p - 1) x minutes minutes after start. Its answer comes minutes - 1
    // minutes and 30 seconds later. With the default of 4 and a start of 14:05:09, problem 1 is
    // shown at 14:06:09, answered at 14:09:39, and problem 2 appears at 14:10:09.
    const std::string shown = timeAfter(start, 1 + (p - 1) * minutes);
    run.steps.push_back({Step::Kind::Next, shown, ""});
    if (p == 3) run.steps.push_back({Step::Kind::Note, timeAfter(shown, 1), "Check the units in problem 3 again"});
    std::string answer = "Answer to problem " + std::to_string(p);
    // The answer grows by whole sentences, so it can end up longer than answerLength.
    while (answer.size() < answerLength) {
      answer += "\r\nThe work on paper gives the value asked for, and the units agree with the problem's.";
    }
    run.steps.push_back({Step::Kind::Response, timeAfter(shown, minutes - 1, 30), answer});
  }
  return run;
}

std::map<std::string, std::string> recordFilesOf(const ScriptedStudent& student) {
  FakeRun run;
  for (std::size_t r = 0; r < student.runs.size(); ++r) {
    const ScriptedRun& scripted = student.runs[r];
    // Each later run restarts the same FakeRun, so the files of earlier runs stay and later runs
    // add to them.
    if (r > 0) run.restart();
    run.world.clock.today = scripted.date;
    run.world.clock.now = scripted.start;
    run.world.random.draws = {scripted.orderDraw};
    run.load({"1", student.name, student.initials, "1"});
    for (const Step& step : scripted.steps) {
      run.world.clock.now = step.time;
      switch (step.kind) {
        case Step::Kind::Next:
          run.click(Event::NextQuestionClick);
          break;
        case Step::Kind::Response:
          run.world.answer.value = step.text;
          run.click(Event::EnterResponseClick);
          break;
        case Step::Kind::Note:
          run.world.answer.value = step.text;
          run.click(Event::SaveAsNotesClick);
          break;
      }
    }
  }
  std::map<std::string, std::string> files;
  // Files are keyed by the part of the path after the last backslash.
  for (const auto& [path, bytes] : run.world.files.files) files[path.substr(path.rfind('\\') + 1)] = bytes;
  return files;
}

void writeClassFolder(const std::filesystem::path& folder, const std::vector<ScriptedStudent>& students) {
  std::filesystem::create_directories(folder);
  for (const ScriptedStudent& student : students) {
    for (const auto& [name, bytes] : recordFilesOf(student)) {
      const std::string utf8 = cp1252ToUtf8(name);
      // The name is converted from Windows-1252 to UTF-8 and passed as a u8string, so the path is
      // decoded as UTF-8 on every platform.
      std::ofstream out(folder / std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), std::ios::binary);
      out << bytes;
      // The stream is checked after the write, so a file that failed to open or to write throws an
      // exception.
      if (!out) throw std::runtime_error("cannot write " + utf8);
    }
  }
}

}  // namespace answerbook::testing
