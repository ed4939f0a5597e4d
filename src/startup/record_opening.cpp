#include "startup/record_opening.h"

#include <optional>

#include "coding/line_functions.h"
#include "cycle/record_files.h"
#include "form/error_trap.h"
#include "form/form.h"
#include "platform/program_end.h"
#include "state/values.h"

namespace answerbook {
namespace {

// Moves scriptIndex to the first line, from index 1 on, that starts with the
// assignment number and a point; running past the last line is error 9.
void findHeaderLine(RunState& s) {
  const std::string header = s.assignmentNumber + ".";
  s.scriptIndex = 0;
  std::string_view line;
  while (leftChars(line, 4) != header) {
    ++s.scriptIndex;
    line = s.scriptLines.at(s.scriptIndex);
  }
}

// The six header lines; the last one's date and time are read now, with
// `dateTimeGap` between them.
std::string headerBlock(const RunState& s, Clock& clock, const std::string& codeLine, std::string_view dateTimeGap) {
  std::string block;
  for (const std::string& line : {
           codeLine,
           code("Student Name:  " + s.studentName, s.codeNbr),
           code("assignment #" + s.assignmentNumber, s.codeNbr),
           code(s.scriptLines.at(s.scriptIndex), s.codeNbr),
           "Initials:  " + s.initials,
       }) {
    block += line;
    block += "\r\n";
  }
  const std::string date = clock.date();
  block += "Date and Time " + date + std::string(dateTimeGap) + clock.time() + "\r\n";
  return block;
}

}  // namespace

void openRecords(Form& form) {
  RunState& s = form.state;
  FileSlots& slots = form.slots;
  const int trapped = runTrapped(form.platform.dialogs, slots, [&] {
    findHeaderLine(s);
    s.presentationMode = 1;

    // Creates the master record file when it does not exist yet.
    slots.close(Slot::Master);
    slots.open(Slot::Master, s.masterFilePath, OpenMode::Append);
    slots.close(Slot::Master);

    // The header block goes to both files or, when one fails, to neither;
    // the code line is made once both files are open, the same for both.
    std::optional<std::string> codeLine;
    const auto header = [&](std::string_view dateTimeGap) {
      if (!codeLine) codeLine = makeCodeLine(s.codeNbr, form.platform.random);
      return headerBlock(s, form.platform.clock, *codeLine, dateTimeGap);
    };
    appendToRecordFiles(slots, form.platform.files,
                        {
                            {Slot::Master, s.masterFilePath, [&] { return header(""); }},
                            {Slot::Send, s.sendFilePath, [&] { return header(" "); }},
                        });
  });
  // After any other error the run goes on, with every slot released.
  if (trapped == err::kSubscriptOutOfRange) endProgram();
}

}  // namespace answerbook
