/*
 * Builds the text an error trap shows. Error 9 gets the fixed invalid-assignment message, and
 * nothing is appended to it. Any other number gets the general message with the number after it.
 * For a RunError, a notice from refusalNotice is added when it is not empty. Both trapMessage
 * overloads make the choice with the same test.
 */
#include "form/error_trap.h"

namespace answerbook {

const std::string_view kInvalidAssignmentMessage =
    "You have probably not entered a valid assignment number.  Make sure the assignment number is a "
    "number, like 1 or 8 or 15 or 27 etc., and make sure that this assignment is supposed to be in the "
    "current kivset.  This program will end and you will need to start over.  If you are sure you have "
    "entered a valid assignment number email the instructor and specify that you have received a "
    "'subscript out of range' error";

const std::string_view kGeneralErrorMessage =
    "You have encountered an error.  If you are encountering this error repeatedly you should report the "
    "error number to the instructor and explain exactly what you were doing, keystroke by keystroke, when "
    "the error occurred.  The error is:  ";

std::string generalErrorMessage(int errorNumber) {
  return std::string(kGeneralErrorMessage) + std::to_string(errorNumber);
}

std::string generalErrorMessage(const RunError& error) {
  std::string message = generalErrorMessage(error.number());
  // An empty notice adds nothing; otherwise it comes after a blank line, as "...The error is:
  // N\r\n\r\n<notice>".
  if (const std::string notice = refusalNotice(error); !notice.empty()) message += "\r\n\r\n" + notice;
  return message;
}

std::string trapMessage(int errorNumber) {
  if (errorNumber == err::kSubscriptOutOfRange) return std::string(kInvalidAssignmentMessage);
  return generalErrorMessage(errorNumber);
}

std::string trapMessage(const RunError& error) {
  if (error.number() == err::kSubscriptOutOfRange) return std::string(kInvalidAssignmentMessage);
  return generalErrorMessage(error);
}

}  // namespace answerbook
