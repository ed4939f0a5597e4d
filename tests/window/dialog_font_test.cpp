#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "window/qt_dialogs.h"

namespace answerbook {
namespace {

struct Face {
  QString family;
  bool fixedPitch;
};

Face faceOf(const QWidget* widget) {
  const QFontInfo info(widget->font());
  return {info.family(), info.fixedPitch()};
}

// Opens a box through `open` and, once it is up, reads what `look` finds in
// it, then closes it.
void lookInto(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box != nullptr) {
      look(box);
      box->close();
    }
  });
  open();
}

// The start-up boxes are set in the desktop's sans-serif face, which on
// Debian is DejaVu Sans (the package depends on fonts-dejavu-core, and
// scripts/install-deps installs it for a build from source). Without it,
// fontconfig falls back on whatever font is left, a monospace one on a
// machine that has only the Liberation fonts.
TEST(DialogFont, TheStartUpBoxesResolveASansSerifFace) {
  QtDialogs dialogs;
  std::vector<std::pair<std::string, Face>> faces;
  lookInto([&] { dialogs.inputBox("Enter the assignment number"); },
           [&](QWidget* box) {
             faces.emplace_back("input box field", faceOf(box->findChild<QLineEdit*>()));
             faces.emplace_back("input box prompt", faceOf(box->findChild<QLabel*>()));
           });
  lookInto([&] { dialogs.messageBox("That assignment is not available"); },
           [&](QWidget* box) { faces.emplace_back("message box text", faceOf(box->findChild<QLabel*>("qt_msgbox_label"))); });
  ASSERT_EQ(faces.size(), 3u);
  for (const auto& [where, face] : faces) {
    EXPECT_EQ(face.family.toStdString(), "DejaVu Sans") << where;
    EXPECT_FALSE(face.fixedPitch) << where;
  }
}

}  // namespace
}  // namespace answerbook
