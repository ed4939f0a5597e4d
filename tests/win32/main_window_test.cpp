/*
 * Checks the Win32 main window against the Form1 control table: the window's size and frame, then
 * each control's class, caption, place, font, tab order and accessible name and role. The helpers
 * turn the table's twips into pixels at 15 twips a pixel and read a control's place in its
 * parent's client area, so the fixture's SetUp insists on 96 dpi. Win32WindowRunTest attaches a
 * fake run's form to the window, loads the exam and shows the window, so clicks, keys and timer
 * messages reach the program's handlers. Win32DraftTest builds on that to check which changes of
 * the answer box start the one-shot draft timer and what its tick keeps, and the last test checks
 * which ways of closing leave the kept draft in the store.
 */
#include "win32/main_window.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drafts/draft_file.h"
#include "support/run_builder.h"
#include "ui/form1_layout.h"
#include "ui/twips.h"
#include "win32/dpi.h"
#include "win32/picture_box_window.h"
#include "support/win32_window_events.h"

namespace answerbook {

// Lets gtest print a PixelRect in failure messages as "x,y widthxheight" instead of as raw bytes.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

using testing::ExpectedControl;
using testing::kForm1Controls;
using testing::Kind;

// Each byte becomes one wide character of the same value, which matches the window's text only for
// plain ASCII captions.
std::wstring wide(const char* text) {
  const std::string s(text);
  return std::wstring(s.begin(), s.end());
}

// At 96 dpi a pixel is 15 twips.
PixelRect twipsRect(const ExpectedControl& c) {
  // A whole number of twips divided by 15 can never land on a half, so lround only picks the
  // nearest: 8 twips (0.53) gives 1 pixel, 7 twips (0.47) gives 0, and 1200 twips gives 80.
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return PixelRect{px(c.left), px(c.top), px(c.width), px(c.height)};
}

// GetWindowRect gives screen coordinates; mapping the RECT's two corners as two POINTs into the
// parent's client area makes left and top comparable with the table, which counts from the form's
// client area.
PixelRect placeOf(HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Screen readers reach the picture boxes through COM, as in the program.
struct Com {
  // Apartment-threaded COM for the thread, undone in the destructor; in the fixture com is
  // declared before window, so it is set up before the window exists and torn down after it is
  // destroyed.
  Com() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Com() { ::CoUninitialize(); }
};

class Win32WindowTest : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before its body, so no pixel or font check runs at another
  // dpi.
  void SetUp() override { ASSERT_EQ(window.dpi(), 96u) << "the table's pixels hold at 96 dpi"; }
  void TearDown() override { testing::pump(window.handle()); }

  Com com;

  HWND control(const char* name) const { return window.control(name); }

  MainWindow window;
};

TEST_F(Win32WindowTest, IsForm1WithItsClientAreaAndAResizableFrame) {
  EXPECT_EQ(testing::textOf(window.handle()), L"Form1");
  RECT client{};
  ::GetClientRect(window.handle(), &client);
  // 725 by 573 pixels is the client area of 10875 by 8595 twips at 96 dpi: 10875/15 = 725 and
  // 8595/15 = 573.
  EXPECT_EQ(client.right, 725);
  EXPECT_EQ(client.bottom, 573);
  const auto style = static_cast<DWORD>(::GetWindowLongW(window.handle(), GWL_STYLE));
  // Masking and comparing with the whole constant requires every bit of WS_OVERLAPPEDWINDOW,
  // including the thick frame that makes it resizable, not just any one of them.
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
  EXPECT_FALSE(::IsWindowVisible(window.handle())) << "hidden until the load is over";
}

TEST_F(Win32WindowTest, EveryControlHasItsKindCaptionAndPlace) {
  for (const ExpectedControl& layout : kForm1Controls) {
    SCOPED_TRACE(layout.name);
    const HWND c = control(layout.name);
    // ASSERT_NE returns from the whole test, so a missing control stops the checks of every later
    // row too; SCOPED_TRACE above names the row that failed.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(::GetParent(c), window.handle());
    EXPECT_EQ(placeOf(c), twipsRect(layout));
    const auto style = static_cast<DWORD>(::GetWindowLongW(c, GWL_STYLE));
    const std::wstring kind = testing::classOf(c);
    switch (layout.kind) {
      case Kind::Button:
        EXPECT_EQ(kind, L"Button");
        EXPECT_EQ(testing::textOf(c), wide(layout.caption));
        // BS_TYPEMASK isolates the button's type, so a BS_DEFPUSHBUTTON would fail this check.
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)) << "no default button";
        EXPECT_TRUE(style & BS_MULTILINE) << "long captions wrap";
        break;
      case Kind::LargeTextBox:
        EXPECT_EQ(kind, L"Edit");
        EXPECT_EQ(testing::textOf(c), L"");
        EXPECT_TRUE(style & ES_MULTILINE);
        EXPECT_TRUE(style & ES_WANTRETURN) << "Enter begins a new line";
        EXPECT_TRUE(style & WS_VSCROLL);
        EXPECT_FALSE(style & WS_HSCROLL) << "lines wrap";
        break;
      case Kind::SmallTextBox:
        EXPECT_EQ(kind, L"Edit");
        EXPECT_EQ(testing::textOf(c), wide(layout.caption));
        EXPECT_FALSE(style & ES_MULTILINE);
        break;
      case Kind::Label:
        EXPECT_EQ(kind, L"Static");
        EXPECT_EQ(testing::textOf(c), wide(layout.caption));
        break;
      case Kind::PictureBox:
        // A picture box has no class name checked here; it is known by PictureBoxWindow::of
        // finding its object for the handle, and a fresh one holds an empty picture.
        ASSERT_NE(PictureBoxWindow::of(c), nullptr);
        EXPECT_TRUE(PictureBoxWindow::of(c)->picture().empty());
        break;
      case Kind::ListBox:
        EXPECT_EQ(kind, L"ListBox");
        EXPECT_EQ(::SendMessageW(c, LB_GETCOUNT, 0, 0), 0);
        break;
    }
  }
}

TEST_F(Win32WindowTest, TheLargeBoxesHaveTheirFontAndNoLengthLimit) {
  for (const char* name : {"txt_question", "txt_answer"}) {
    SCOPED_TRACE(name);
    // A negative lfHeight is the character height in pixels: 9.75 points × 96/72 = 13 exactly, and
    // for the quit button 8 × 96/72 = 10.67, which rounds to 11.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control(name), WM_GETFONT, 0, 0));
    LOGFONTW f{};
    ASSERT_TRUE(::GetObjectW(font, sizeof f, &f));
    EXPECT_STREQ(f.lfFaceName, L"Arial");
    EXPECT_EQ(f.lfHeight, -13) << "9.75 points at 96 dpi";
    EXPECT_EQ(f.lfWeight, FW_NORMAL);
    EXPECT_FALSE(f.lfItalic || f.lfUnderline || f.lfStrikeOut);
    EXPECT_EQ(f.lfCharSet, ANSI_CHARSET);
    // The limit is cast to unsigned long so a large returned value is compared as a size, and
    // 0x7FFFFFFE is only a floor.
    EXPECT_GE(static_cast<unsigned long>(::SendMessageW(control(name), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEul);
  }
  LOGFONTW f{};
  ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control("cmd_quit"), WM_GETFONT, 0, 0)), sizeof f, &f));
  EXPECT_STREQ(f.lfFaceName, L"Arial");
  EXPECT_EQ(f.lfHeight, -11) << "8 points at 96 dpi";
}

TEST_F(Win32WindowTest, TabWalksTheControlsInTableOrderFromTheQuestionBox) {
  // Showing the window must leave the focus in the question box, the start of the walk.
  window.show();
  ASSERT_EQ(::GetFocus(), control("txt_question"));
  std::vector<std::string> expected;
  for (const ExpectedControl& layout : kForm1Controls) {
    // Labels are left out of the expected walk; every other control is expected in table order.
    if (layout.kind != Kind::Label) expected.emplace_back(layout.name);
  }
  expected.emplace_back("txt_question");  // and round again
  // The walk starts at index 1 because expected[0] already has the focus; each Tab must move to
  // the next entry, and the last one wraps back to the question box.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    testing::press(window.handle(), VK_TAB);
    EXPECT_EQ(::GetFocus(), control(expected[i].c_str())) << "after " << expected[i - 1];
  }
}

TEST_F(Win32WindowTest, ScreenReadersKnowEveryControlByName) {
  // Only these controls have an accessible name other than their table caption; every other
  // control is expected to be named by its caption.
  const std::map<std::string, std::wstring> ownNames = {
      {"txt_question", L"question box"},       {"txt_answer", L"answer box"},
      {"txt_paragraph_goback", L"# sentences previous"},
      {"txt_parameter(0)", L"Parameter 1"},    {"txt_parameter(1)", L"Parameter 2"},
      {"txt_parameter(2)", L"Parameter 3"},    {"txt_parameter(3)", L"Parameter 4"},
      {"Picture1", L"picture 1"},              {"Picture2", L"picture 2"},
  };
  // A VARIANT holding CHILDID_SELF asks each IAccessible about the object itself rather than one
  // of its children.
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (const ExpectedControl& layout : kForm1Controls) {
    if (layout.kind == Kind::ListBox) continue;  // Wine names no list box by its label
    SCOPED_TRACE(layout.name);
    IAccessible* object = nullptr;
    // OBJID_CLIENT asks for the object of the control's client area, the one a screen reader names
    // the control by.
    ASSERT_EQ(::AccessibleObjectFromWindow(control(layout.name), OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)),
              S_OK);
    BSTR name = nullptr;
    object->get_accName(self, &name);
    const auto own = ownNames.find(layout.name);
    // A null BSTR is compared as an empty name, so a control without a name fails with a readable
    // message instead of crashing.
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), own != ownNames.end() ? own->second : wide(layout.caption));
    ::SysFreeString(name);
    VARIANT role;
    ::VariantInit(&role);
    // Only lVal of the role is read, and only for text boxes and picture boxes; other kinds' roles
    // are not checked.
    object->get_accRole(self, &role);
    if (layout.kind == Kind::LargeTextBox || layout.kind == Kind::SmallTextBox) {
      EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    }
    if (layout.kind == Kind::PictureBox) {
      EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
      BSTR description = nullptr;
      object->get_accDescription(self, &description);
      // "no circles" is the description of a picture box on which nothing has been drawn yet.
      EXPECT_EQ(std::wstring(description != nullptr ? description : L""), L"no circles");
      ::SysFreeString(description);
    }
    // Each object is released within its own iteration.
    object->Release();
  }
}

// A run of the program on the real window: its controls and its events.
class Win32WindowRunTest : public Win32WindowTest {
 protected:
  // The base SetUp checks the dpi first; the form is attached before the exam loads so the load
  // reaches the window's controls, and the window is shown last.
  void SetUp() override {
    Win32WindowTest::SetUp();
    window.attach(run.form.get());
    run.loadExam();
    window.show();
  }

  // Base-class members are built before this one, so window already exists when the builder takes
  // its controls.
  testing::FakeRun run{testing::RunBuilder().controls(window.controls())};
};

TEST_F(Win32WindowRunTest, EnterPressesTheFocusedButtonOnceAndTheWindowSaysWhatItDid) {
  const HWND answer = control("txt_answer");
  ::SetWindowTextW(answer, L"draft");
  ::SetFocus(control("cmd_clear_answer_box"));
  // The clear-answer-box button's handler empties the box and announces it, and the focus stays
  // where Enter was pressed.
  testing::press(window.handle(), VK_RETURN);
  EXPECT_EQ(testing::textOf(answer), L"");
  EXPECT_EQ(window.announcer().lastWords(), L"answer box emptied");
  EXPECT_EQ(::GetFocus(), control("cmd_clear_answer_box")) << "the focus stays on the button";

  ::SetWindowTextW(answer, L"draft");
  testing::press(window.handle(), VK_RETURN, /*repeated=*/true);
  EXPECT_EQ(testing::textOf(answer), L"draft") << "a key held down presses once";
}

TEST_F(Win32WindowRunTest, EnterInALargeBoxBeginsALineAndEscapeLeavesTheWindowOpen) {
  ::SetFocus(control("txt_answer"));
  testing::type(window.handle(), L"one");
  // With ES_WANTRETURN, Enter in the multiline answer box inserts CR LF between the two typed
  // words instead of pressing a button.
  testing::press(window.handle(), VK_RETURN);
  testing::type(window.handle(), L"two");
  EXPECT_EQ(testing::textOf(control("txt_answer")), L"one\r\ntwo");
  // Escape arrives both as a key press and as the typed character 0x1B; pumping 100 ms afterwards
  // gives any close it caused time to happen before checking that the run goes on.
  testing::press(window.handle(), VK_ESCAPE);
  testing::type(window.handle(), L"\x1b");
  testing::pump(window.handle(), std::chrono::milliseconds(100));
  EXPECT_FALSE(run.ended());
  EXPECT_TRUE(::IsWindowVisible(window.handle()));
}

TEST_F(Win32WindowRunTest, ButtonsRunTheirHandlersAndTheTimerDrawsCircles) {
  ::SendMessageW(control("cmdNextQuestion"), BM_CLICK, 0, 0);
  // BM_CLICK runs the button's handler as a click would; the next-question handler puts text
  // containing "problem order" into the question box.
  EXPECT_NE(testing::textOf(control("txt_question")).find(L"problem order"), std::wstring::npos);
  ::SendMessageW(control("cmd_pend_exp"), BM_CLICK, 0, 0);
  EXPECT_EQ(window.announcer().lastWords(), L"circles are being drawn in picture 1");
  testing::pump(window.handle(), std::chrono::milliseconds(300));
  // 300 ms holds 20 ticks of 15 ms, so asking for more than three beeps leaves room for a slow
  // message loop.
  EXPECT_GT(run.world.desktop.beeps, 3) << "a tick every 15 ms";
  const std::wstring drawn = PictureBoxWindow::of(control("Picture1"))->description();
  EXPECT_NE(drawn.find(L"circles drawn"), std::wstring::npos) << std::string(drawn.begin(), drawn.end());
}

TEST_F(Win32WindowRunTest, ClosingTheWindowEndsTheProgramWithoutAMessage) {
  ::SendMessageW(window.handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(run.ended());
  // The desktop's ends counter shows the program ended exactly once, with no message box shown on
  // the way.
  EXPECT_EQ(run.world.desktop.ends, 1);
  EXPECT_TRUE(run.world.dialogs.messages.empty());
}


// The answer being typed: the window tells the form of the student's
// changes to the answer box and runs the draft timer, whose one tick keeps
// the box's text in the (fake) store.
class Win32DraftTest : public Win32WindowRunTest {
 protected:
  // The timer ID that tick() sends as WM_TIMER's wParam; the session-end test below sends the same
  // 2 as a literal.
  static constexpr UINT_PTR kDraftTimerId = 2;

  HWND answerBox() const { return control("txt_answer"); }
  // The form's timer object; its enabled() is how these tests see whether the draft timer is
  // running.
  Timer& draftTimer() { return window.controls().tmr_draft; }
  // The draft timer's tick, as the system delivers it.
  void tick() { ::SendMessageW(window.handle(), WM_TIMER, kDraftTimerId, 0); }
  void typeIntoTheAnswerBox(std::wstring_view text) {
    ::SetFocus(answerBox());
    testing::type(window.handle(), text);
  }
  // Looks up the draft stored under the student's key in the fake store; nullopt means nothing was
  // kept at all, which an empty string could not tell apart from an empty draft.
  std::optional<std::string> kept() const {
    const auto& drafts = run.world.drafts.drafts;
    const auto it = drafts.find("First_Middle_Last");
    if (it == drafts.end()) return std::nullopt;
    return draftOf(it->second)->text;
  }
};

TEST_F(Win32DraftTest, TypingStartsTheOneShotDraftTimerAndItsTickKeepsTheAnswer) {
  // Loading the exam leaves the draft timer off; only the typing below turns it on.
  EXPECT_FALSE(draftTimer().enabled());
  typeIntoTheAnswerBox(L"typed in the window");
  EXPECT_TRUE(draftTimer().enabled());
  EXPECT_EQ(kept(), std::nullopt) << "nothing kept before the tick";
  // The loop pumps 100 ms at a time until the timer turns itself off, and the 10 s deadline bounds
  // the wait if it never fires, in which case the next check fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (draftTimer().enabled() && std::chrono::steady_clock::now() < deadline) {
    testing::pump(window.handle(), std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(draftTimer().enabled()) << "it ticks once";
  EXPECT_EQ(kept(), "typed in the window");
}

// Every way the student's text reaches the box counts, also those that the
// window makes as the program's own change of the control (a paste, the
// conversion of a typed symbol).
TEST_F(Win32DraftTest, EveryChangeOfTheStudentsStartsTheTimer) {
  // Each case holds a name for the trace, the change to make and the text the box must then hold.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"typed", [&] { typeIntoTheAnswerBox(L"abc"); }, "abc"},
      {"a symbol typed, converted", [&] { typeIntoTheAnswerBox(L"x\u2264y"); }, "x<=y"},
      {"pasted with Ctrl+V",
       [&] {
         testing::copyText(window.handle(), L"from the clipboard");
         typeIntoTheAnswerBox(L"\x16");
       },
       "from the clipboard"},
      {"cut",
       [&] {
         // The text is set by the program, which starts no timer; selecting the first four
         // characters and cutting them leaves "me" and must start it.
         run.controls().txt_answer.setText("cut me");
         ::SendMessageW(answerBox(), EM_SETSEL, 0, 4);
         ::SendMessageW(answerBox(), WM_CUT, 0, 0);
       },
       "me"},
      {"undone",
       [&] {
         typeIntoTheAnswerBox(L"undo me");
         // The timer is turned off after typing so that only the undo, which takes the typed text
         // away again, can turn it back on.
         draftTimer().setEnabled(false);
         ::SendMessageW(answerBox(), EM_UNDO, 0, 0);
       },
       ""},
      {"set by another program", [&] { ::SetWindowTextW(answerBox(), L"dictated"); }, "dictated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty box and a stopped timer, so the timer's being on afterwards
    // comes from the change alone.
    run.controls().txt_answer.setText("");
    draftTimer().setEnabled(false);
    c.change();
    EXPECT_EQ(run.controls().txt_answer.text(), c.box);
    EXPECT_TRUE(draftTimer().enabled());
  }
}

// What the program puts into the box is no change of the student's: a short
// text, a long one (it goes in in pieces), one that adds to what the box
// holds, the box emptied.
TEST_F(Win32DraftTest, WhatTheProgramPutsIntoTheBoxStartsNoTimer) {
  const std::string longText(20'000, 'a');
  // The cases cover a short text, 20,000 characters that go in in pieces, the same text extended
  // by a line so that it is added at the end, and an empty text that empties the box.
  for (const std::string& text : {std::string("short"), longText, longText + "\r\nmore", std::string()}) {
    SCOPED_TRACE(text.size());
    run.controls().txt_answer.setText(text);
    EXPECT_FALSE(draftTimer().enabled());
  }
  // The instructions coming back, the box emptied after recording.
  ::SendMessageW(control("cmdNextQuestion"), BM_CLICK, 0, 0);
  ::SendMessageW(control("cmdNextQuestion"), BM_CLICK, 0, 0);
  ASSERT_NE(testing::textOf(answerBox()), L"") << "the instructions are back";
  EXPECT_FALSE(draftTimer().enabled());
  ::SendMessageW(answerBox(), EM_SETSEL, 0, -1);
  typeIntoTheAnswerBox(L"x");
  ::SendMessageW(control("cmd_enter_response"), BM_CLICK, 0, 0);
  ASSERT_EQ(testing::textOf(answerBox()), L"");
  // The timer message is sent by hand after recording emptied the box; it must neither keep a
  // draft nor count a keep.
  tick();
  EXPECT_EQ(kept(), std::nullopt);
  EXPECT_EQ(run.world.drafts.keeps, 0);
}

// The student's close box takes the draft away, as quit program does; the
// end of the desktop session leaves it for the next start. A session end
// that is called off makes a close the student's again.
TEST(Win32DraftEndTest, TheCloseBoxTakesTheDraftAwayTheEndOfTheSessionKeepsIt) {
  // One window message with its wParam, sent in the order listed.
  struct Message {
    UINT message;
    WPARAM wParam;
  };
  struct Case {
    const char* name;
    std::vector<Message> messages;
    bool kept;
  };
  // kept says whether the draft must still be in the store after the case's messages.
  const std::vector<Case> cases = {
      {"close box", {{WM_CLOSE, 0}}, false},
      {"the session ends", {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}}, true},
      {"the session's close", {{WM_QUERYENDSESSION, 0}, {WM_CLOSE, 0}}, true},
      {"a session end called off", {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, FALSE}, {WM_CLOSE, 0}}, false},
  };
  // COM is set up once for every case; each case builds its own window and run, so no state
  // carries from one case to the next.
  const Com com;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow window;
    testing::FakeRun run{testing::RunBuilder().controls(window.controls())};
    window.attach(run.form.get());
    run.loadExam();
    window.show();
    ::SetFocus(window.control("txt_answer"));
    testing::type(window.handle(), L"an answer");
    ::SendMessageW(window.handle(), WM_TIMER, 2, 0);
    ASSERT_EQ(run.world.drafts.drafts.count("First_Middle_Last"), 1u);

    for (const Message& m : c.messages) {
      const LRESULT result = ::SendMessageW(window.handle(), m.message, m.wParam, 0);
      if (m.message == WM_QUERYENDSESSION) {
        // WM_QUERYENDSESSION must return nonzero to let the session end.
        EXPECT_TRUE(result) << "the session may end";
      }
      // WM_ENDSESSION with FALSE means the session end was called off, so the program must still
      // be running at that point.
      if (m.message == WM_ENDSESSION && m.wParam == FALSE) {
        EXPECT_FALSE(run.ended());
      }
    }
    // Every case ends the run exactly once and shows no message; only whether the draft is kept
    // differs.
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.world.desktop.ends, 1);
    EXPECT_EQ(run.world.drafts.drafts.count("First_Middle_Last"), c.kept ? 1u : 0u);
    EXPECT_TRUE(run.world.dialogs.messages.empty());
    // Pumps the window's messages before this iteration's window and run go out of scope.
    testing::pump(window.handle());
  }
}

}  // namespace
}  // namespace answerbook
