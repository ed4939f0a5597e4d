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

// `size` characters of letters, with a blank after every seventh, a line
// break after every sixtieth, or neither.
enum class Breaks { None, Blanks, Lines };
QString letters(int size, Breaks breaks) {
  QString text(size, u'a');
  for (int i = 0; i < size; ++i) {
    QChar c(u'a' + i % 26);
    if (breaks == Breaks::Blanks && i % 8 == 7) c = u' ';
    if (breaks == Breaks::Lines && i % 61 == 60) c = u'\n';
    text[i] = c;
  }
  return text;
}

// From the clipboard into the emptied box, as Ctrl+V does, until the
// window has handled every event it caused, repaints included.
double pasteInto(QPlainTextEdit& box, const QString& text) {
  box.clear();
  box.setFocus();
  QGuiApplication::clipboard()->setText(text);
  QApplication::processEvents();
  const double ms = timeMs([&] {
    box.paste();
    QApplication::processEvents();
  });
  if (box.document()->characterCount() != text.size() + 1) throw std::runtime_error("the paste did not arrive whole");
  return ms;
}

struct PasteSide {
  PasteSide(const std::string& scratch, const std::string& student, QString pasted)
      : folder(makeScratchFolder(scratch)), run(std::make_unique<BenchRun>(folder, student)), text(std::move(pasted)) {
    run->load();
  }
  ~PasteSide() {
    run.reset();
    removeFolder(folder);
  }

  double paste() { return pasteInto(run->box("txt_answer"), text); }

  std::string folder;
  std::unique_ptr<BenchRun> run;
  QString text;
};

// A plain Qt text box as large as the answer box, in its font, shown.
struct PlainBox {
  PlainBox(const PasteSide& like, QString pasted) : text(std::move(pasted)) {
    const QPlainTextEdit& answer = like.run->box("txt_answer");
    box.resize(answer.size());
    box.setFont(answer.font());
    box.show();
    QApplication::processEvents();
  }
  double paste() { return pasteInto(box, text); }

  QPlainTextEdit box;
  QString text;
};

// Pastes on two sides turn and turn about; the medians.
template <class A, class B>
std::pair<double, double> sideBySide(A& a, B& b, int repeats) {
  std::vector<double> timesA, timesB;
  for (int i = 0; i < repeats; ++i) {
    timesA.push_back(a.paste());
    timesB.push_back(b.paste());
  }
  return {median(timesA), median(timesB)};
}

}  // namespace

std::vector<Figure> pasteFigures(const std::string& scratch) {
  std::vector<Figure> figures;
  {
    PasteSide word(scratch, "One Word", letters(kMiB, Breaks::None));
    PasteSide words(scratch, "Many Words", letters(kMiB, Breaks::Blanks));
    const auto [wordMs, wordsMs] = sideBySide(word, words, 5);
    figures.push_back({"paste of 1 MiB without a blank into the answer box", wordMs,
                       "the same paste with a blank after every 7 letters", wordsMs, "ms", 1.5, {}});
  }
  {
    PasteSide answerBox(scratch, "Twenty Megabytes", letters(20'000'000, Breaks::Lines));
    PlainBox plain(answerBox, answerBox.text);
    const auto [answerMs, plainMs] = sideBySide(answerBox, plain, 3);
    figures.push_back({"paste of 20 MB in lines of 60 letters into the answer box", answerMs,
                       "the same paste into a plain Qt text box", plainMs, "ms", 1.2, {}});
  }
  return figures;
}

}  // namespace answerbook::bench
