#include "form/form.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "support/run_builder.h"
#include "platform/program_end.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using testing::FakeRun;

TEST(Form, ClosingTheWindowEndsTheProgramWithoutAMessage) {
  FakeRun run;
  run.loadExam();
  run.form->slots.open(1, testing::kHome + "\\x.txt", OpenMode::Append);
  run.form->close();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.world.desktop.ends, 1);
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  EXPECT_TRUE(run.world.dialogs.errorBoxes.empty());
  EXPECT_EQ(run.world.files.openFiles, 0);

  run.form->close();
  run.form->handle(Event::Load);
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
    FakeRun run(testing::RunBuilder().controls(Controls{question, answer, parts.picture1, parts.picture2, parts.timer}));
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

}  // namespace
}  // namespace answerbook
