#include "form/form.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "support/run_builder.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "support/events.h"

namespace answerbook {
namespace {

using testing::FakeRun;

TEST(Form, ClosingTheWindowEndsTheProgramWithoutAMessage) {
  FakeRun run;
  run.loadExam();
  run.form->slots.open(Slot::Master, testing::kHome + "\\x.txt", OpenMode::Append);
  run.form->close();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.world.desktop.ends, 1);
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  EXPECT_TRUE(run.world.dialogs.errorBoxes.empty());
  EXPECT_EQ(run.world.files.openFiles, 0);

  run.form->close();
  run.form->handle(wiringOf(Event::Load));
  EXPECT_EQ(run.world.desktop.ends, 1) << "nothing runs after the end";
  EXPECT_EQ(run.world.dialogs.prompts.size(), 4u);
}

TEST(Form, AnErrorNoHandlerTrapsIsReportedInTheErrorBoxAndEndsTheProgram) {
  FakeRun run;
  run.world.random.failWith = err::kDeviceIoError;  // the first draw comes before any trap
  run.loadExam();
  EXPECT_EQ(run.world.dialogs.errorBoxes, std::vector<int>{err::kDeviceIoError});
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.world.desktop.ends, 1);
}

// A text box whose next change fails the way the chosen exception says.
class FailingTextBox : public testing::FakeTextBox {
 public:
  void setText(const std::string& text) override {
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    FakeTextBox::setText(text);
  }
  std::exception_ptr failure;
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A failure that carries no error number, inside "Next Question / Answer"
// or the script reader it calls, is trapped like any run-time error: the
// general error message with its number, and the program goes on.
TEST(Form, AFailureWithoutANumberGoesToTheTrapWithANumber) {
  struct Case {
    const char* name;
    std::exception_ptr failure;
    bool inScriptReader;  // the answer box fails, which the script reader sets
    const char* messageEnd;
  };
  const Case cases[] = {
      {"out of memory", std::make_exception_ptr(std::bad_alloc()), false, "The error is:  7"},
      {"out of memory in the script reader", std::make_exception_ptr(std::bad_alloc()), true, "The error is:  7"},
      {"a library's failure", std::make_exception_ptr(std::length_error("basic_string::_M_create")), false,
       "The error is:  51"},
      {"a numbered error", std::make_exception_ptr(RunError(err::kDeviceIoError)), false, "The error is:  57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeWorld parts;
    FailingTextBox question;
    FailingTextBox answer;
    FakeRun run(testing::RunBuilder().controls(Controls{question, answer, parts.picture1, parts.picture2, parts.timer, parts.draftTimer}));
    run.loadExam();
    run.click(Event::NextQuestionClick);  // the title line; the next one awaits a response
    run.click(Event::NextQuestionClick);
    (c.inScriptReader ? answer : question).failure = c.failure;
    const std::size_t messages = run.world.dialogs.messages.size();

    run.click(Event::NextQuestionClick);
    ASSERT_EQ(run.world.dialogs.messages.size(), messages + 1);
    EXPECT_TRUE(endsWith(run.world.dialogs.messages.back(), c.messageEnd)) << run.world.dialogs.messages.back();
    EXPECT_TRUE(run.world.dialogs.messages.back().starts_with("You have encountered an error.  "));
    EXPECT_TRUE(run.world.dialogs.errorBoxes.empty());
    EXPECT_FALSE(run.ended());

    // The program goes on: the next click shows the next line.
    const std::string before = question.value;
    run.click(Event::NextQuestionClick);
    EXPECT_GT(question.value.size(), before.size());
    EXPECT_FALSE(run.ended());
  }
}

// Each error policy a wiring can name, applied by the form to each kind of
// failure: what the student is shown, whether the run goes on, and that no
// file is left open whatever happened. Trapped shows what an error trap
// shows (the invalid-assignment message for 9) and traps every failure;
// Message shows the general message for a numbered error only; EndProgram
// never goes on.
TEST(Form, TheWiringSaysWhatAnErrorDoes) {
  // Each handler opens a file first, as the commands do, and then fails.
  const Handler diskFull = [](Form& form) {
    form.slots.open(Slot::Notes, testing::kHome + "\\x.txt", OpenMode::Append);
    throw RunError(err::kDiskFull);
  };
  const Handler outOfRange = [](Form& form) {
    form.slots.open(Slot::Master, testing::kHome + "\\x.txt", OpenMode::Append);
    throw RunError(err::kSubscriptOutOfRange);
  };
  const Handler outOfMemory = [](Form& form) {
    form.slots.open(Slot::Notes, testing::kHome + "\\x.txt", OpenMode::Append);
    throw std::bad_alloc();
  };
  const Handler libraryFailure = [](Form& form) {
    form.slots.open(Slot::Master, testing::kHome + "\\x.txt", OpenMode::Append);
    throw std::length_error("basic_string::_M_create");
  };
  const Handler quits = [](Form& form) {
    form.slots.open(Slot::Send, testing::kHome + "\\x.txt", OpenMode::Append);
    endProgram();
  };
  const char* const kGeneral = "You have encountered an error.  ";
  const char* const kInvalidAssignment = "You have probably not entered a valid assignment number.  ";
  struct Case {
    const char* what;
    Wiring wiring;
    const char* messageStart;  // of the one message shown; nullptr: none
    const char* messageEnd;
    std::vector<int> errorBoxes;
    bool ended;
  };
  const Case cases[] = {
      {"a message with the number, and the run goes on", {diskFull, OnError::Message}, kGeneral,
       "The error is:  61", {}, false},
      {"a message with the number, 9 too", {outOfRange, OnError::Message}, kGeneral, "The error is:  9", {}, false},
      {"a message only for a numbered error", {outOfMemory, OnError::Message}, nullptr, nullptr, {7}, true},
      {"a message only for a numbered error: a library's", {libraryFailure, OnError::Message}, nullptr, nullptr, {51},
       true},
      {"the trap's message with the number, and the run goes on", {diskFull, OnError::Trapped}, kGeneral,
       "The error is:  61", {}, false},
      {"the trap's message for 9", {outOfRange, OnError::Trapped}, kInvalidAssignment,
       "'subscript out of range' error", {}, false},
      {"the trap numbers a failure without a number", {outOfMemory, OnError::Trapped}, kGeneral, "The error is:  7", {},
       false},
      {"the trap numbers a library's failure", {libraryFailure, OnError::Trapped}, kGeneral, "The error is:  51", {},
       false},
      {"the error box and the end", {diskFull, OnError::EndProgram}, nullptr, nullptr, {61}, true},
      {"the error box and the end, 9 too", {outOfRange, OnError::EndProgram}, nullptr, nullptr, {9}, true},
      {"the error box numbers a failure without a number", {outOfMemory, OnError::EndProgram}, nullptr, nullptr, {7},
       true},
      {"ending the program is no error", {quits, OnError::Message}, nullptr, nullptr, {}, true},
      {"ending the program is no error, whatever the policy", {quits, OnError::EndProgram}, nullptr, nullptr, {}, true},
      {"no trap catches the end of the program", {quits, OnError::Trapped}, nullptr, nullptr, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRun run;
    run.loadExam();
    ASSERT_TRUE(run.world.dialogs.messages.empty());

    run.form->handle(c.wiring);
    if (c.messageStart == nullptr) {
      EXPECT_TRUE(run.world.dialogs.messages.empty());
    } else {
      ASSERT_EQ(run.world.dialogs.messages.size(), 1u);
      EXPECT_TRUE(run.world.dialogs.messages[0].starts_with(c.messageStart)) << run.world.dialogs.messages[0];
      EXPECT_TRUE(endsWith(run.world.dialogs.messages[0], c.messageEnd)) << run.world.dialogs.messages[0];
    }
    EXPECT_EQ(run.world.dialogs.errorBoxes, c.errorBoxes);
    EXPECT_EQ(run.ended(), c.ended);
    EXPECT_EQ(run.world.desktop.ends, c.ended ? 1 : 0);
    EXPECT_FALSE(run.form->slots.anyOpen());
    EXPECT_EQ(run.world.files.openFiles, 0);
  }
}

// Message boxes that let the circle timer tick while they are open, as the
// window's do.
class TickingDialogs : public testing::FakeDialogs {
 public:
  void messageBox(const std::string& text) override {
    FakeDialogs::messageBox(text);
    if (form != nullptr) tickReports.push_back(form->handle(tick));
  }
  Form* form = nullptr;
  Wiring tick;
  std::vector<EventReport> tickReports;
};

// What a click reports is its own: a tick that comes while the click's
// message box is open reports for itself, and what the click did before and
// after the box stays in the click's report.
TEST(Form, EachEventReportsWhatItsOwnOperationsDid) {
  testing::FakeWorld world;
  TickingDialogs dialogs;
  Form form(Platform{dialogs, world.files, world.clock, world.random, world.desktop, world.drafts}, world.controls());
  dialogs.form = &form;
  dialogs.tick = {[](Form& f) { f.report.timerStarted = true; }, OnError::EndProgram};
  const Handler click = [](Form& f) {
    f.report.lineShown = "the line";
    f.platform.dialogs.messageBox("a message");
    f.report.instructionsBack = true;
  };

  const EventReport clicked = form.handle({click, OnError::Message});
  EXPECT_EQ(clicked.lineShown, "the line");
  EXPECT_TRUE(clicked.instructionsBack);
  EXPECT_FALSE(clicked.timerStarted);
  ASSERT_EQ(dialogs.tickReports.size(), 1u);
  EXPECT_TRUE(dialogs.tickReports[0].timerStarted);
  EXPECT_EQ(dialogs.tickReports[0].lineShown, "");

  // The next event starts from nothing.
  const EventReport next = form.handle({[](Form&) {}, OnError::Message});
  EXPECT_EQ(next.lineShown, "");
  EXPECT_FALSE(next.instructionsBack);
}

// A file the program refused is named wherever the student is told of the
// error: after the number in the general error message, and in the
// platform's error box before the program ends.
TEST(Form, ARefusedFileIsNamedInTheMessageAndInTheErrorBox) {
  const Handler refused = [](Form& form) {
    form.slots.open(Slot::Master, testing::kHome + "\\x.txt", OpenMode::Append);
    throw RunError::notAPlainFile(testing::kNotesFile, "a pipe");
  };
  const std::string naming = "\r\n\r\nThe file c:\\zelmwork\\notes_First_Middle_Last.txt is not a plain file of "
                             "its own, so nothing was read from it or written to it.";

  FakeRun message;
  message.loadExam();
  message.form->handle({refused, OnError::Message});
  ASSERT_EQ(message.world.dialogs.messages.size(), 1u);
  EXPECT_TRUE(endsWith(message.world.dialogs.messages[0], "The error is:  75" + naming))
      << message.world.dialogs.messages[0];
  EXPECT_FALSE(message.ended());
  EXPECT_EQ(message.world.files.openFiles, 0);

  FakeRun end;
  end.loadExam();
  end.form->handle({refused, OnError::EndProgram});
  EXPECT_EQ(end.world.dialogs.errorBoxes, std::vector<int>{75});
  EXPECT_EQ(end.world.dialogs.errorBoxFiles, std::vector<std::string>{testing::kNotesFile});
  EXPECT_TRUE(end.ended());
}

// Boxes that note, when each message appears, what the student could find
// on the disk at that moment.
class WatchingDialogs : public testing::FakeDialogs {
 public:
  explicit WatchingDialogs(const testing::FakeFileSystem& files) : files_(files) {}
  void messageBox(const std::string& text) override {
    openFilesAtMessage.push_back(files_.openFiles);
    masterAtMessage.push_back(files_.exists(testing::kMasterFile) ? files_.content(testing::kMasterFile) : "");
    FakeDialogs::messageBox(text);
  }
  std::vector<int> openFilesAtMessage;
  std::vector<std::string> masterAtMessage;

 private:
  const testing::FakeFileSystem& files_;
};

// An entry that fails in the send file has been taken back off the master
// file, and every file closed, by the time the student reads the message;
// the answer waits in its box for the next try.
TEST(Form, AFailedEntryIsTakenBackBeforeTheStudentIsTold) {
  testing::FakeWorld world;
  WatchingDialogs dialogs(world.files);
  Form form(Platform{dialogs, world.files, world.clock, world.random, world.desktop, world.drafts}, world.controls());
  for (const char* answer : {"1", "First Middle Last", "XYZ", "1"}) dialogs.answer(answer);
  form.handle(wiringOf(Event::Load));
  form.handle(wiringOf(Event::NextQuestionClick));
  const std::string master = world.files.content(testing::kMasterFile);
  world.files.inject(testing::Fault{testing::FileOp::Write, "send_", err::kDiskFull});
  world.answer.value = "my answer";

  form.handle(wiringOf(Event::EnterResponseClick));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(endsWith(dialogs.messages[0], "The error is:  61")) << dialogs.messages[0];
  EXPECT_EQ(dialogs.openFilesAtMessage, std::vector<int>{0});
  EXPECT_EQ(dialogs.masterAtMessage, std::vector<std::string>{master});
  EXPECT_EQ(world.answer.value, "my answer");
  EXPECT_FALSE(form.ended());
}

}  // namespace
}  // namespace answerbook
