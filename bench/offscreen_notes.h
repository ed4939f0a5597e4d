#pragma once

#include <QString>
#include <QtGlobal>

namespace answerbook::bench {

// The offscreen platform says "This plugin does not support
// propagateSizeHints()" of every dialog it shows, which is no fault of the
// dialog and only hides the table: that note is dropped, everything else Qt
// says is passed on. Installed before the QApplication is made.
inline void dropOffscreenNotes() {
  static QtMessageHandler passOn = nullptr;
  passOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    passOn(type, context, message);
  });
}

}  // namespace answerbook::bench
