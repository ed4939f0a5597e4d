#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says this of every dialog it shows, which is no
// fault of the dialog; everything else Qt says is passed on.
void withoutOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  qtHandler(type, context, message);
}

}  // namespace

// The window tests need one QApplication for the whole binary.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Qt wants a runtime folder of the user's own and warns when there is none,
  // as under CI or su: the tests get one that goes with them.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  qtHandler = qInstallMessageHandler(withoutOffscreenNotes);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
