#include "keystroke.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <stdexcept>

#include "bench_run.h"
#include "timing.h"
#include "ui/control_table.h"
#include "window/qt_text.h"

namespace answerbook::bench {
namespace {

constexpr int kKiB = 1024;

// An answer as long as a long essay: words of a few letters, a line break
// after every sixty characters.
QString essay(int size) {
  QString text(size, u'a');
  for (int i = 0; i < size; ++i) {
    QChar c(u'a' + i % 26);
    if (i % 8 == 7) c = u' ';
    if (i % 61 == 60) c = u'\n';
    text[i] = c;
  }
  return text;
}

class KeystrokeSide {
 public:
  explicit KeystrokeSide(const std::string& scratch)
      : folder_(makeScratchFolder(scratch)),
        run_(std::make_unique<BenchRun>(folder_ + "/drives", "Typing Student", folder_ + "/state")) {
    run_->load();
    QPlainTextEdit& box = run_->box("txt_answer");
    box.setPlainText(essay(100 * kKiB));
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    QApplication::processEvents();
  }
  ~KeystrokeSide() {
    run_.reset();
    removeFolder(folder_);
  }

  // One key at the end of the text, until the window has handled it. With
  // drafts off, the window's events do not reach the form, so that nothing
  // but the box itself works: the program as it was without drafts.
  double key(bool drafts, bool tick) {
    run_->window.attach(drafts ? &run_->form() : nullptr);
    QPlainTextEdit& box = run_->box("txt_answer");
    const double ms = timeMs([&] {
      QTest::keyClick(&box, Qt::Key_X);
      // The draft timer's tick falling on this key: the text is read and
      // handed to the drafts' writer, whose writing the window does not wait for.
      if (tick) run_->form().handle(kDraftTimer.tick);
      QApplication::processEvents();
    });
    run_->window.attach(&run_->form());
    if (!run_->messages().empty()) throw std::runtime_error("a message came up: " + run_->messages().front());
    return ms;
  }

  // Lets the drafts' writer finish before the next measurement.
  void settle() { run_->form().platform.drafts.settle(); }

 private:
  std::string folder_;
  std::unique_ptr<BenchRun> run_;
};

}  // namespace

std::vector<Figure> keystrokeFigures(const std::string& scratch) {
  KeystrokeSide side(scratch);
  std::vector<double> on, off, ticked, plain;
  for (int i = 0; i < 200; ++i) {
    on.push_back(side.key(true, false));
    off.push_back(side.key(false, false));
  }
  for (int i = 0; i < 30; ++i) {
    ticked.push_back(side.key(true, true));
    side.settle();
    plain.push_back(side.key(false, false));
  }
  return {
      {"keystroke in an answer box of 100 KiB, drafts on", median(on), "the same keystroke, drafts off", median(off),
       "ms", 1.3, {}},
      // Once in two seconds at most, while the student types: informs.
      {"the same, the draft timer ticking on it", median(ticked), "the same keystroke, drafts off", median(plain),
       "ms", 0, {}},
  };
}

}  // namespace answerbook::bench
