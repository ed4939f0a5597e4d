#include "paste.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <memory>
#include <stdexcept>

#include "bench_run.h"
#include "timing.h"

namespace answerbook::bench {
namespace {

constexpr int kMiB = 1024 * 1024;

// A megabyte of letters; with `blanks`, a blank after every seventh.
QString megabyte(bool blanks) {
  QString text(kMiB, u'a');
  for (int i = 0; i < kMiB; ++i) text[i] = blanks && i % 8 == 7 ? QChar(u' ') : QChar(u'a' + i % 26);
  return text;
}

struct PasteSide {
  PasteSide(const std::string& scratch, const std::string& student, bool blanks)
      : folder(makeScratchFolder(scratch)), run(std::make_unique<BenchRun>(folder, student)), text(megabyte(blanks)) {
    run->load();
  }
  ~PasteSide() {
    run.reset();
    removeFolder(folder);
  }

  // From the clipboard into the empty answer box, as Ctrl+V does, until the
  // window has handled every event it caused, repaints included.
  double paste() {
    QPlainTextEdit& box = run->box("txt_answer");
    box.clear();
    box.setFocus();
    QGuiApplication::clipboard()->setText(text);
    QApplication::processEvents();
    const double ms = timeMs([&] {
      box.paste();
      QApplication::processEvents();
    });
    if (box.document()->characterCount() != kMiB + 1) throw std::runtime_error("the paste did not arrive whole");
    return ms;
  }

  std::string folder;
  std::unique_ptr<BenchRun> run;
  QString text;
};

}  // namespace

std::vector<Figure> pasteFigures(const std::string& scratch) {
  PasteSide word(scratch, "One Word", false), words(scratch, "Many Words", true);
  std::vector<double> wordMs, wordsMs;
  for (int i = 0; i < 5; ++i) {
    wordMs.push_back(word.paste());
    wordsMs.push_back(words.paste());
  }
  return {Figure{"paste of 1 MiB without a blank into the answer box", median(wordMs),
                 "the same paste with a blank after every 7 letters", median(wordsMs), "ms", 1.5, {}}};
}

}  // namespace answerbook::bench
