#include "cycle/recording.h"

#include "coding/line_functions.h"
#include "cycle/record_entries.h"
#include "cycle/record_files.h"
#include "form/form.h"

namespace answerbook {
namespace {

// The answer box still shows the prompt: nothing to record. Both boxes are
// emptied and the response stays due.
bool onlyThePrompt(Form& form, const std::string& answer) {
  if (answer != form.state.answerPrompt) return false;
  form.controls.txt_question.setText("");
  form.controls.txt_answer.setText("");
  form.report.recording = EventReport::Recording::OnlyInstructions;
  return true;
}

// After an entry was recorded: it goes in front of the cumulative text and
// both boxes are emptied for the next line.
void recorded(RunState& s, const Controls& controls, const std::string& workText) {
  s.awaitingResponse = false;
  s.workText = workText;
  s.cumulativeText.insert(0, s.answerTag + s.workText);
  controls.txt_question.setText("");
  controls.txt_answer.setText("");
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
  appendToRecordFiles(form.slots, form.platform.files,
                      {
                          {Slot::Master, s.masterFilePath,
                           [&] { return masterResponseEntry({question(), text()}, clock, number); }},
                          {Slot::Send, s.sendFilePath, [&] { return sendResponseEntry({question(), text()}, clock); }},
                      });
  recorded(s, form.controls, response);
  form.report.recording = EventReport::Recording::Response;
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
  // The three slots are closed first, whatever they hold.
  form.slots.abandonAll();
  appendToRecordFiles(form.slots, form.platform.files,
                      {
                          {Slot::Master, s.masterFilePath, entry},
                          {Slot::Send, s.sendFilePath, entry},
                          {Slot::Notes, s.notesFilePath, entry},
                      });
  recorded(s, form.controls, notes);
  form.report.recording = EventReport::Recording::Note;
}

}  // namespace answerbook
