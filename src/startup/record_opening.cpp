#include "startup/record_opening.h"

#include "cycle/header_block.h"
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

}  // namespace

void openRecords(Form& form) {
  RunState& s = form.state;
  FileSlots& slots = form.slots;
  const int trapped = runTrapped(form.platform.dialogs, slots, [&] {
    findHeaderLine(s);
    s.presentationMode = 1;
    s.headerLineIndex = s.scriptIndex;
    s.headerDue = true;

    // Creates the master record file when it does not exist yet.
    slots.close(Slot::Master);
    slots.open(Slot::Master, s.masterFilePath, OpenMode::Append);
    slots.close(Slot::Master);

    // The header block goes to both files or, when one fails, to neither;
    // then the run's first entry writes it.
    HeaderBlock header(s, form.platform.clock, form.platform.random);
    appendToRecordFiles(slots, form.platform.files,
                        {
                            {Slot::Master, s.masterFilePath, [&] { return header.master(); }},
                            {Slot::Send, s.sendFilePath, [&] { return header.send(); }},
                        });
    s.headerDue = false;
  });
  // After any other error the run goes on, with every slot released.
  if (trapped == err::kSubscriptOutOfRange) endProgram();
}

}  // namespace answerbook
