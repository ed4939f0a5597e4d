#include "window/text_box_adapter.h"

#include <QPlainTextEdit>
#include <array>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/box_text.h"
#include "window/qt_text.h"

namespace answerbook {
namespace {

// The bytes that a box gives back as they were put in. Learnt once from a
// document of Qt's own, byte by byte: the box reads every character back on
// its own. CR and LF are left out, they read back in pairs.
const std::array<bool, 256>& bytesReadBack() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> kept{};
    for (int b = 0; b < 256; ++b) {
      if (b == '\r' || b == '\n') continue;
      const std::string byte(1, static_cast<char>(b));
      QTextDocument document;
      document.setPlainText(toQString(byte));
      kept[static_cast<std::size_t>(b)] = fromQString(plainTextOf(document)) == byte;
    }
    return kept;
  }();
  return table;
}

// Whether the text, put in a box, reads back unchanged. A line break does
// when it is CR LF; a lone CR or LF reads back as CR LF.
bool readsBack(std::string_view text) {
  const std::array<bool, 256>& kept = bytesReadBack();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    } else if (!kept[byte]) {
      return false;
    }
  }
  return true;
}

}  // namespace

TextBoxAdapter::TextBoxAdapter(QPlainTextEdit* edit) : edit_(edit) {
  QObject::connect(edit_->document(), &QTextDocument::contentsChange, edit_, [this](int, int, int) {
    if (setting_) return;
    untouched_ = false;
    if (edited_) edited_();
  });
}

std::string TextBoxAdapter::text() const {
  if (untouched_ && readsBack_) return last_;
  return fromQString(plainTextOf(*edit_->document()));
}

void TextBoxAdapter::setText(const std::string& text) {
  const FlagWhile setting(setting_);
  if (untouched_ && onlyAddsTo(last_, text)) {
    append(std::string_view(text).substr(last_.size()));
  } else {
    replaceAll(text);
  }
}

void TextBoxAdapter::replaceAll(const std::string& text) {
  const QString shown = toQString(text);
  edit_->setPlainText(shown);
  last_ = text;
  untouched_ = true;
  readsBack_ = readsBack(text);
}

void TextBoxAdapter::append(std::string_view tail) {
  const QString shown = toQString(tail);
  QTextDocument* document = edit_->document();
  // Setting the whole text leaves nothing to undo; neither may the part added.
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  QTextCursor end(document);
  end.movePosition(QTextCursor::End);
  end.insertText(shown);
  document->setUndoRedoEnabled(undo);
  document->setModified(false);

  // The cursor to the start, which brings the view to the top.
  edit_->moveCursor(QTextCursor::Start);
  last_ += tail;
  readsBack_ = readsBack_ && readsBack(tail);
}

}  // namespace answerbook
