// Prints the main window's controls as the program builds them, one line
// each, fields separated by tabs: the name, the place and size in pixels
// inside the window (x, y, width, height), what an error of its click does
// ("-" for a control whose click does nothing) and the text it shows. The
// end-to-end tests click the controls at the places this prints. Run it on
// the display the program runs on, so that both measure at the same dpi.

#include <QApplication>
#include <QVariant>
#include <iostream>

#include "ui/control_table.h"
#include "window/main_window.h"

namespace {

const char* policyName(const answerbook::Wiring& click) {
  if (click.handler == nullptr) return "-";
  switch (click.onError) {
    case answerbook::OnError::Trapped: return "trapped";
    case answerbook::OnError::Message: return "message";
    case answerbook::OnError::EndProgram: return "end-program";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const answerbook::MainWindow window;
  for (const answerbook::ControlLayout& row : answerbook::kControls) {
    const QWidget& control = window.controlAs<QWidget>(row.name);
    const QRect place = control.geometry();
    std::cout << row.name << '\t' << place.x() << '\t' << place.y() << '\t' << place.width() << '\t'
              << place.height() << '\t' << policyName(row.click) << '\t'
              << control.property("text").toString().toStdString() << '\n';
  }
  return std::cout.good() ? 0 : 1;
}
