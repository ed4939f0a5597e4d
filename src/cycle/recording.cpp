#include "cycle/recording.h"

#include <initializer_list>

#include "coding/line_functions.h"
#include "cycle/record_entries.h"
#include "cycle/record_files.h"
#include "form/error_trap.h"
#include "form/form.h"

namespace answerbook {
namespace {

// Appends each target's block to its file, in every file or in none. When a
// file cannot be opened or written, the student sees the general error
// message and everything stays as it was before the click. Returns whether
// the entry was recorded.
bool record(Form& form, std::initializer_list<RecordTarget> targets) {
  try {
    appendToRecordFiles(form.slots, form.platform.files, targets);
    return true;
  } catch (const RunError& error) {
    form.platform.dialogs.messageBox(generalErrorMessage(error.number()));
    return false;
  }
}

// The answer box still shows the prompt: nothing to record. Both boxes are
// emptied and the response stays due.
bool onlyThePrompt(Form& form, const std::string& answer) {
  if (answer != form.state.answerPrompt) return false;
  form.controls.txt_question.setText("");
  form.controls.txt_answer.setText("");
  return true;
}

// After an entry was recorded: it goes in front of the cumulative text and
// both boxes are emptied for the next line.
void recorded(Form& form, const std::string& workText) {
  RunState& s = form.state;
  s.awaitingResponse = false;
  s.workText = workText;
  s.cumulativeText.insert(0, s.answerTag + s.workText);
  form.controls.txt_question.setText("");
  form.controls.txt_answer.setText("");
}

}  // namespace

void cmd_enter_response_Click(Form& form) {
  const std::string response = form.controls.txt_answer.text();
  if (onlyThePrompt(form, response)) return;
  RunState& s = form.state;
  Clock& clock = form.platform.clock;
  const std::string number = numberLine(entryNumber(s.assignmentNumber, s.questionNumber));
  const auto question = [&] { return code(s.currentLine, s.codeNbr); };
  const auto text = [&] { return code(response, s.codeNbr); };
  if (!record(form, {
                        {Slot::Master, s.masterFilePath,
                         [&] { return masterResponseEntry({question(), text()}, clock, number); }},
                        {Slot::Send, s.sendFilePath, [&] { return sendResponseEntry({question(), text()}, clock); }},
                    })) {
    return;
  }
  recorded(form, response);
}

void cmd_save_as_notes_Click(Form& form) {
  const std::string answer = form.controls.txt_answer.text();
  if (onlyThePrompt(form, answer)) return;
  RunState& s = form.state;
  Clock& clock = form.platform.clock;
  const std::string notes = std::string(kNotesPrefix) + answer;
  const auto entry = [&] {
    const std::string question = code(s.currentLine, s.codeNbr);
    const std::string text = code(notes, s.codeNbr);
    return notesEntry({question, text}, clock);
  };
  form.slots.abandonAll();
  if (!record(form, {
                        {Slot::Master, s.masterFilePath, entry},
                        {Slot::Send, s.sendFilePath, entry},
                        {Slot::Notes, s.notesFilePath, entry},
                    })) {
    return;
  }
  recorded(form, notes);
}

}  // namespace answerbook
