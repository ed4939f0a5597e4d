// Makes a class folder with the program's own logic, for the page test and
// by hand:
//   make_class_folder FOLDER [STUDENTS [RUNS [ANSWER_LENGTH]]]
// Students are named Student 1 ... Student N; each run is a usual exam on
// a day of its own, the first of them started twice.

#include <cstdio>
#include <string>
#include <vector>

#include "support/class_folder.h"

int main(int argc, char** argv) {
  using namespace answerbook::testing;
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_class_folder FOLDER [STUDENTS [RUNS [ANSWER_LENGTH]]]\n");
    return 2;
  }
  const int students = argc > 2 ? std::stoi(argv[2]) : 3;
  const int runs = argc > 3 ? std::stoi(argv[3]) : 2;
  const std::size_t length = argc > 4 ? std::stoul(argv[4]) : 0;
  std::vector<ScriptedStudent> cls;
  for (int s = 1; s <= students; ++s) {
    ScriptedStudent student{"Student " + std::to_string(s), "S" + std::to_string(s % 10) + "X", {}};
    for (int r = 0; r < runs; ++r) {
      const std::string date = "03-" + std::string(r + 7 < 10 ? "0" : "") + std::to_string(r + 7) + "-2004";
      ScriptedRun run = usualRun(date, timeAfter("09:00:00", 17 * s + 60 * r), 3 + (s + r) % 4, length);
      run.orderDraw = static_cast<float>((s * 3 + r) % 10) / 10.0f + 0.05f;
      student.runs.push_back(std::move(run));
    }
    cls.push_back(std::move(student));
  }
  writeClassFolder(argv[1], cls);
  return 0;
}
