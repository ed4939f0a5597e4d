#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace answerbook::testing {

// A class of students made with the program's own logic: each student's
// runs are played on a FakeRun, the scripted clock showing each step's
// time, and the record files it leaves are what the instructor collects.

// One click of a student, at the time the clock shows for it.
struct Step {
  enum class Kind { Next, Response, Note } kind;
  std::string time;  // hh:mm:ss
  std::string text;  // the answer or the note, Windows-1252
};

struct ScriptedRun {
  std::string date = "03-07-2004";
  std::string start = "14:05:09";
  float orderDraw = 0.05f;  // the draw that picks the problem order (0.05: A1, C2, E4, D2, B2, F4)
  std::vector<Step> steps;
};

struct ScriptedStudent {
  std::string name;  // Windows-1252
  std::string initials;
  std::vector<ScriptedRun> runs;
};

// An exam as a student works it: each of the six problems shown and
// answered `minutes` apart, a note at the third problem, starting a minute
// after `start`; each answer `answerLength` characters or more.
ScriptedRun usualRun(const std::string& date, const std::string& start, int minutes = 4, std::size_t answerLength = 0);

// The record files the program leaves for the student: by file name
// (Windows-1252), their bytes.
std::map<std::string, std::string> recordFilesOf(const ScriptedStudent& student);

// Writes the record files of every student into `folder`, named as the
// program names them (UTF-8 on Linux, Unicode on Windows).
void writeClassFolder(const std::filesystem::path& folder, const std::vector<ScriptedStudent>& students);

// The time `minutes` after hh:mm:ss, on a 24-hour clock.
std::string timeAfter(const std::string& time, int minutes, int seconds = 0);

}  // namespace answerbook::testing
