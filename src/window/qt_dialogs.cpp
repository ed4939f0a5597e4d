#include "window/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/run_error.h"
#include "window/accessibility.h"
#include "window/qt_text.h"
#include "window/text_entry.h"

namespace answerbook {
namespace {

void showOkOnly(const QString& text) {
  const QPointer<QWidget> window = QApplication::activeWindow();
  QMessageBox box(QMessageBox::NoIcon, QtDialogs::title(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("messageBox"));
  box.exec();
  // The window the box came over takes the focus back, with the control
  // that had it, also where no window manager hands it back.
  if (window != nullptr) window->activateWindow();
}

}  // namespace

QString QtDialogs::title() { return QStringLiteral("answerbook"); }

std::string QtDialogs::inputBox(const std::string& prompt) {
  // The field reads to screen readers as the program's one-line boxes do,
  // also before the window is made.
  installAccessibleInterfaces();
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("inputBox"));
  dialog.setWindowTitle(title());
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(toQString(prompt), &dialog);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumWidth(360);
  // One line, so that no answer can split a line of the record files'
  // header, and shown as it will be recorded.
  auto* field = new OneLineBox(&dialog);
  // Screen readers name the field by its prompt, also when the student
  // comes back to it from the buttons.
  field->setAccessibleName(toQString(prompt).trimmed());
  label->setBuddy(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(buttons);
  field->setFocus();
  if (dialog.exec() != QDialog::Accepted) return {};
  return fromQString(shownAsOneLine(field->text()));
}

void QtDialogs::messageBox(const std::string& text) { showOkOnly(toQString(text)); }

void QtDialogs::errorBox(const RunError& error) {
  QString text =
      QStringLiteral("Error %1: %2").arg(error.number()).arg(QString::fromStdString(errorDescription(error.number())));
  // A refused file is named, so that the student can tell the instructor which.
  const std::string notice = refusalNotice(error);
  if (!notice.empty()) text += QStringLiteral("\n\n") + toQString(notice);
  showOkOnly(text + QStringLiteral("\n\nThe program will now end."));
}

}  // namespace answerbook
