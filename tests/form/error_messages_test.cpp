// What a student reads and reports when something goes wrong: the numbers
// and the two messages, spelled here as the instructor knows them, so that
// the many tests that compare with the program's own constants rest on
// values that cannot drift unnoticed.

#include <gtest/gtest.h>

#include <string>

#include "form/error_trap.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

const std::string kGeneral =
    "You have encountered an error.  If you are encountering this error repeatedly you should report the "
    "error number to the instructor and explain exactly what you were doing, keystroke by keystroke, when the "
    "error occurred.  The error is:  ";

const std::string kInvalidAssignment =
    "You have probably not entered a valid assignment number.  Make sure the assignment number is a number, "
    "like 1 or 8 or 15 or 27 etc., and make sure that this assignment is supposed to be in the current "
    "kivset.  This program will end and you will need to start over.  If you are sure you have entered a "
    "valid assignment number email the instructor and specify that you have received a 'subscript out of "
    "range' error";

TEST(ErrorNumbers, AreTheNumbersStudentsReport) {
  const struct {
    int constant;
    int reported;
    const char* what;
  } cases[] = {
      {err::kInvalidArgument, 5, "invalid argument"},
      {err::kOutOfMemory, 7, "out of memory"},
      {err::kSubscriptOutOfRange, 9, "subscript out of range"},
      {err::kTypeMismatch, 13, "type mismatch"},
      {err::kUnexpected, 51, "a failure the program did not foresee"},
      {err::kBadFileNameOrNumber, 52, "bad file name or number"},
      {err::kFileNotFound, 53, "file not found"},
      {err::kBadFileMode, 54, "bad file mode"},
      {err::kFileAlreadyOpen, 55, "file already open"},
      {err::kDeviceIoError, 57, "device I/O error"},
      {err::kBadRecordLength, 59, "bad record length"},
      {err::kDiskFull, 61, "disk full"},
      {err::kInputPastEndOfFile, 62, "input past end of file"},
      {err::kTooManyFiles, 67, "too many files"},
      {err::kPermissionDenied, 70, "permission denied"},
      {err::kPathFileAccessError, 75, "path/file access error"},
      {err::kPathNotFound, 76, "path not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.constant, c.reported) << c.what;
}

TEST(ErrorMessages, NineNamesTheAssignmentAnyOtherNumberFollowsTheGeneralMessage) {
  EXPECT_EQ(trapMessage(9), kInvalidAssignment);
  EXPECT_EQ(std::string(kInvalidAssignmentMessage), kInvalidAssignment);
  for (const int number : {5, 13, 53, 61, 76}) {
    EXPECT_EQ(trapMessage(number), kGeneral + std::to_string(number)) << number;
    EXPECT_EQ(generalErrorMessage(number), kGeneral + std::to_string(number)) << number;
  }
  // Outside a trap, 9 too is only a number.
  EXPECT_EQ(generalErrorMessage(9), kGeneral + "9");
}

// A file the program refused is named after the number, on a paragraph of
// its own, by the path the student and the instructor know; every other
// error keeps its message exactly, also when it happened to a file.
TEST(ErrorMessages, ARefusedFileIsNamedAfterTheNumber) {
  const std::string lanMaster =
      "i:\\bkp_000416\\My Documents\\distance students\\interactive problems\\lb1\\masterFile_Ada.txt";
  const RunError refused = RunError::notAPlainFile(lanMaster, "/home/ada/drives/i/...: a link");
  const std::string named = kGeneral + "75\r\n\r\nThe file " + lanMaster +
                            " is not a plain file of its own, so nothing was read from it or written to it.";
  EXPECT_EQ(refused.number(), 75);
  EXPECT_EQ(refused.refusedFile(), lanMaster);
  EXPECT_EQ(generalErrorMessage(refused), named);
  EXPECT_EQ(trapMessage(refused), named);

  EXPECT_EQ(generalErrorMessage(RunError(75)), kGeneral + "75");
  EXPECT_EQ(trapMessage(RunError(61, "c:\\zelmwork\\send_0307Ada.txt: disk full")), kGeneral + "61");
  EXPECT_EQ(trapMessage(RunError(9)), kInvalidAssignment);
  EXPECT_EQ(refusalNotice(RunError(53)), "");
}

}  // namespace
}  // namespace answerbook
