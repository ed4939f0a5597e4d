/*
 * Drives the program's real window for benchmarks. The constructor wires a test run to the host's
 * files, clock and random numbers. load() answers the start-up boxes and shows the window. Each
 * click or typed text is followed by processing the events it caused. Scratch folders made with
 * mkdtemp hold each run's files and are removed afterwards.
 */
#include "bench_run.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "window/qt_text.h"

namespace answerbook::bench {

namespace {

testing::RunBuilder partsOf(const std::string& drivesFolder, const std::string& draftFolder) {
  testing::RunBuilder parts;
  parts.hostFiles(drivesFolder).hostClock().standardRandom();
  if (!draftFolder.empty()) parts.hostDrafts(draftFolder);
  return parts;
}

}  // namespace

BenchRun::BenchRun(const std::string& drivesFolder, const std::string& studentName, const std::string& draftFolder)
    : studentName_(studentName), run_(partsOf(drivesFolder, draftFolder).window(window)) {}

void BenchRun::load() {
  run_.load({"1", studentName_, "BSX", "1"});
  // A run that ended or raised any box during start-up is refused before the window is ever shown.
  if (run_.ended() || !messages().empty()) throw std::runtime_error("the load did not go through");
  window.show();
  QApplication::processEvents();
}

void BenchRun::click(const char* button) {
  window.controlAs<QPushButton>(button).click();
  QApplication::processEvents();
}

QPlainTextEdit& BenchRun::box(const char* name) { return window.controlAs<QPlainTextEdit>(name); }

void BenchRun::type(const std::string& cp1252) {
  box("txt_answer").setPlainText(toQString(cp1252));
  QApplication::processEvents();
}

std::vector<std::string> BenchRun::messages() const {
  std::vector<std::string> all = run_.world.dialogs.messages;
  // Error boxes appear by number after the plain messages, so 53 becomes "error 53".
  for (const int number : run_.world.dialogs.errorBoxes) all.push_back("error " + std::to_string(number));
  return all;
}

std::string makeScratchFolder(const std::string& under) {
  std::filesystem::create_directories(under);
  std::string pattern = under + "/scratch.XXXXXX";
  // mkdtemp fills in the six X's in place, so pattern itself becomes the new folder's name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder under " + under);
  return pattern;
}

void removeFolder(const std::string& folder) {
  // Failures are ignored so that cleanup never throws, which matters since destructors call this.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace answerbook::bench
