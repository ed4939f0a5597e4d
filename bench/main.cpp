// make bench: every figure of the program's speed and memory in one table,
// each next to what it is compared with, measured in the same run. Exits
// with 1 when a figure misses its target or could not be measured.
//
//   bench_answerbook [start-up] [commands] [paste] [keystroke] [circles] [memory] [report] [wine]
//
// runs only the groups named; with no names it runs them all.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <string>

#include "bench_run.h"
#include "circle_ticks.h"
#include "commands.h"
#include "figures.h"
#include "keystroke.h"
#include "machine.h"
#include "offscreen_notes.h"
#include "paste.h"
#include "peak_memory.h"
#include "report_figures.h"
#include "start_up.h"
#include "wine_figures.h"

using namespace answerbook::bench;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt wants a runtime folder of the user's own and warns when there is
  // none, as under su: the benchmark and the programs it starts get one that
  // goes with it.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  // Outside a desktop session a Qt program on a display starts a session bus
  // for it, which outlives the program: the programs compared are started
  // alike, without one.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  dropOffscreenNotes();
  QApplication app(argc, argv);
  const std::set<std::string> groups(argv + 1, argv + argc);
  const auto wanted = [&](const char* group) { return groups.empty() || groups.count(group) > 0; };

  // Beside the benchmark, on the disk it was built on.
  const std::string scratch = qEnvironmentVariableIsEmpty("ANSWERBOOK_BENCH_DIR")
                                  ? QApplication::applicationDirPath().toStdString() + "/scratch"
                                  : qEnvironmentVariable("ANSWERBOOK_BENCH_DIR").toStdString();
  const std::string folder = makeScratchFolder(scratch);
  std::printf("machine: %s\n\n", describeMachine(folder).c_str());
  std::fflush(stdout);

  std::vector<Figure> figures;
  // First, while this process is still small and the machine quiet.
  if (wanted("start-up")) figures.push_back(startUpFigure(ANSWERBOOK_PROGRAM, MINIMAL_INPUT_BOX, folder));
  if (wanted("commands")) {
    for (Figure& f : commandFigures(folder)) figures.push_back(std::move(f));
  }
  if (wanted("paste")) {
    for (Figure& f : pasteFigures(folder)) figures.push_back(std::move(f));
  }
  if (wanted("keystroke")) {
    for (Figure& f : keystrokeFigures(folder)) figures.push_back(std::move(f));
  }
  if (wanted("circles")) {
    for (Figure& f : circleFigures()) figures.push_back(std::move(f));
  }
  if (wanted("memory")) figures.push_back(peakMemoryFigure(EXAM_RUN, MINIMAL_INPUT_BOX, folder));
  if (wanted("report")) {
    for (Figure& f : reportFigures(ANSWERBOOK_REPORT, PEAK_OF, folder)) figures.push_back(std::move(f));
  }
  // The native Windows window, last: Wine's programs take the longest.
  if (wanted("wine")) {
    const WineSetup wine{WINE_LOADER, WINE_SERVER, WINDOWS_BUILD "/delivery/answerbook.exe",
                         WINDOWS_BUILD "/bench/minimal_win32_window.exe", WINDOWS_BUILD "/bench/win32_question_clicks.exe",
                         QApplication::applicationDirPath().toStdString() + "/wine"};
    for (Figure& f : wineFigures(wine, folder)) figures.push_back(std::move(f));
  }
  removeFolder(folder);

  return printTable(figures) ? 0 : 1;
}
