// The parts of a run that are Qt's: the window and the desktop.

#include "support/run_builder.h"
#include "window/main_window.h"
#include "window/qt_desktop.h"

namespace answerbook::testing {

RunBuilder& RunBuilder::window(MainWindow& window) {
  controls_.emplace(window.controls());
  attach_ = [&window](Form* form) { window.attach(form); };
  return *this;
}

RunBuilder& RunBuilder::qtDesktop() {
  desktop_ = [] { return std::make_unique<QtDesktop>(); };
  return *this;
}

}  // namespace answerbook::testing
