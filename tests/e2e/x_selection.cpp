// Prints the X display's primary selection, the text last selected with the
// mouse anywhere on it, or with "clipboard" the text last copied (Ctrl+C):
// the end-to-end tests read back the text of a message box with this.

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const bool clipboard = argc > 1 && std::strcmp(argv[1], "clipboard") == 0;
  const QByteArray text =
      QGuiApplication::clipboard()->text(clipboard ? QClipboard::Clipboard : QClipboard::Selection).toUtf8();
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
  return text.isEmpty() ? 1 : 0;
}
