#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/file_slots.h"
#include "platform/run_error.h"

namespace answerbook {

// The message for an error number 9: the script has no such assignment.
extern const std::string_view kInvalidAssignmentMessage;
// The message for every other error number; the number follows directly.
extern const std::string_view kGeneralErrorMessage;

// The general error message for an error number.
std::string generalErrorMessage(int errorNumber);
// The general error message for an error: for a file the program refused,
// followed after an empty line by the sentence that names the file.
std::string generalErrorMessage(const RunError& error);

// What an error trap shows for an error number: the invalid-assignment
// message for 9, the general error message for any other.
std::string trapMessage(int errorNumber);
std::string trapMessage(const RunError& error);

// Runs `body` under an error trap: a run-time error stops the body, every
// file slot is released, and the trap's message is shown in a message box.
// Returns the number of the error trapped, or 0 when the body ran to its
// end. A failure that carries no number is trapped with the number of
// errorNumberOf(). Ending the program passes through.
template <typename Body>
int runTrapped(Dialogs& dialogs, FileSlots& slots, Body&& body) {
  int number = 0;
  std::string message;
  try {
    body();
    return 0;
  } catch (const RunError& failure) {
    number = failure.number();
    message = trapMessage(failure);
  } catch (const std::exception& failure) {
    number = errorNumberOf(failure);
    message = trapMessage(number);
  }
  slots.abandonAll();
  dialogs.messageBox(message);
  return number;
}

}  // namespace answerbook
