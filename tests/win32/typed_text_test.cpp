/*
 * Checks how text entering the window's edit boxes is converted as it arrives: typed characters,
 * pastes by message and by Ctrl+V, long pastes into the one-line boxes, and undo. Each test types
 * into the shown window and reads the box back, so it sees the converted text, not what was typed.
 * In the first test, each case empties the box, types, compares, then types "!" to check that the
 * caret ends just behind the converted text, however long it became.
 */
#include "win32/typed_text_box.h"

#include <gtest/gtest.h>

#include "win32/main_window.h"
#include "support/win32_window_events.h"

namespace answerbook {
namespace {

using testing::textOf;

// What the student types, pastes or composes in the window's edit boxes is
// put the way it will be recorded as it arrives, with the text before it
// for context.
class TypedTextTest : public ::testing::Test {
 protected:
  void SetUp() override { window.show(); }
  void TearDown() override { testing::pump(window.handle()); }

  // Sets the focus on the named box so that the typing that follows goes into it, and returns its
  // handle for reading back.
  HWND focus(const char* name) {
    const HWND box = window.control(name);
    ::SetFocus(box);
    return box;
  }
  void type(std::wstring_view text) { testing::type(window.handle(), text); }

  MainWindow window;
};

TEST_F(TypedTextTest, TypedCharactersAreConvertedAsTheyArrive) {
  const struct {
    const char* what;
    std::wstring typed;
    std::wstring shown;
  } cases[] = {
      {"a symbol gets its spelling", L"x \u2264 5", L"x <= 5"},
      {"a combining mark composes with its letter", L"Ca\u0308rl", L"C\u00e4rl"},
      {"a mark the letter cannot take is dropped", L"x\u0301y", L"xy"},
      {"a character beyond the first 65,536, in two halves", L"\U0001D465 = 1", L"x = 1"},
      {"a superscript continues an exponent written with a caret", L"10^4\u2075", L"10^45"},
      {"a superscript the code page lacks starts one", L"10\u2074", L"10^4"},
      {"the no-break space stays", L"a\u00a0b", L"a\u00a0b"},
      {"what has no readable form", L"\u4e2d", L"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND box = focus("txt_answer");
    ::SetWindowTextW(box, L"");
    type(c.typed);
    EXPECT_EQ(textOf(box), c.shown);
    type(L"!");
    EXPECT_EQ(textOf(box), c.shown + L"!") << "the caret stays behind what arrived";
  }
}

TEST_F(TypedTextTest, TypingInTheMiddleKeepsWhatFollows) {
  const HWND box = focus("txt_answer");
  ::SetWindowTextW(box, L"a  b");
  ::SendMessageW(box, EM_SETSEL, 2, 2);
  type(L"\u2260");
  // "a  b" with the caret between the two spaces; the not-equal sign becomes "!=" there, and the
  // text after it is kept.
  EXPECT_EQ(textOf(box), L"a != b");
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The caret ends at 2 + 2 = 4, behind the two converted characters rather than behind one.
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(end, 4u);
}

TEST_F(TypedTextTest, PastedTextIsConvertedHoweverItIsPasted) {
  const HWND box = focus("txt_answer");
  const std::wstring copied = L"\u2212 \u2264\n\u03c0 \u2192 a\u00a0b";
  // The single LF in the copied text becomes CR LF in the box, while the no-break space is kept.
  const std::wstring shown = L"- <=\r\npi -> a\u00a0b";
  testing::copyText(window.handle(), copied);

  ::SetWindowTextW(box, L"");
  ::SendMessageW(box, WM_PASTE, 0, 0);
  EXPECT_EQ(textOf(box), shown) << "the context menu's Paste";

  ::SetWindowTextW(box, L"");
  // Character 0x16 is Ctrl+V as a typed character, so this paste goes through the keyboard rather
  // than WM_PASTE.
  type(L"\x16");
  EXPECT_EQ(textOf(box), shown) << "Ctrl+V";

  ::SetWindowTextW(box, L"a");
  ::SendMessageW(box, EM_SETSEL, 1, 1);
  testing::copyText(window.handle(), L"\u0301 \u00b2\u2070");
  ::SendMessageW(box, WM_PASTE, 0, 0);
  // With the caret behind "a", the pasted combining acute composes into one letter, and the two
  // superscripts become "^20".
  EXPECT_EQ(textOf(box), L"\u00e1 ^20") << "a pasted mark composes with the letter before it";
}

TEST_F(TypedTextTest, TheSmallBoxesHoldOneLine) {
  const HWND box = focus("txt_parameter(2)");
  ::SetWindowTextW(box, L"");
  testing::copyText(window.handle(), L"Ada\r\nLovelace\nByron \u2264");
  ::SendMessageW(box, WM_PASTE, 0, 0);
  // In a one-line box every line break, CR LF or a lone LF alike, becomes one space.
  EXPECT_EQ(textOf(box), L"Ada Lovelace Byron <=");

  const std::wstring pasted(40000, L'7');
  testing::copyText(window.handle(), pasted + L"8");
  ::SendMessageW(box, EM_SETSEL, 0, -1);
  ::SendMessageW(box, WM_PASTE, 0, 0);
  // The 40,001 characters all arrive, the final "8" included.
  EXPECT_EQ(textOf(box).size(), 40001u) << "no maximum length";
}

TEST_F(TypedTextTest, UndoBringsBackTextAsItWillBeRecorded) {
  const HWND box = focus("txt_answer");
  ::SetWindowTextW(box, L"");
  type(L"\u2264");
  ASSERT_EQ(textOf(box), L"<=");
  ::SendMessageW(box, WM_UNDO, 0, 0);
  // Undoing the converted typing must never bring back the symbol that was typed.
  EXPECT_EQ(textOf(box).find(L'\u2264'), std::wstring::npos) << "never the symbol itself";
}

}  // namespace
}  // namespace answerbook
