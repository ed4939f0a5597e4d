#include "cycle/recording.h"

#include "coding/line_functions.h"
#include "cycle/header_block.h"
#include "cycle/record_entries.h"
#include "cycle/record_files.h"
#include "drafts/draft_keeping.h"
#include "form/form.h"

namespace answerbook {
namespace {

// The answer box still shows the prompt: nothing to record. Both boxes are
// emptied and the response stays due.
bool onlyThePrompt(Form& form, const std::string& answer) {
  if (answer != form.state.answerPrompt) return false;
  form.controls.txt_question.setText("");
  form.controls.txt_answer.setText("");
  dropDraft(form);
  form.report.recording = EventReport::Recording::OnlyInstructions;
  return true;
}

// The run's header block in front of the entry in the master and send
// files, while the load could not write it; nothing once it is there.
class DueHeader {
 public:
  DueHeader(const RunState& s, Clock& clock, Random& random) : due_(s.headerDue), block_(s, clock, random) {}
  std::string master() { return due_ ? block_.master() : std::string(); }
  std::string send() { return due_ ? block_.send() : std::string(); }

 private:
  bool due_;
  HeaderBlock block_;
};

// After an entry was recorded: it goes in front of the cumulative text and
// both boxes are emptied for the next line; the header block, if it was
// due, is in the files with it.
void recorded(RunState& s, const Controls& controls, const std::string& workText) {
  s.headerDue = false;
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
  DueHeader header(s, clock, form.platform.random);
  appendToRecordFiles(form.slots, form.platform.files,
                      {
                          {Slot::Master, s.masterFilePath,
                           [&] { return header.master() + masterResponseEntry({question(), text()}, clock, number); }},
                          {Slot::Send, s.sendFilePath,
                           [&] { return header.send() + sendResponseEntry({question(), text()}, clock); }},
                      });
  recorded(s, form.controls, response);
  dropDraft(form);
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
  DueHeader header(s, clock, form.platform.random);
  // The three slots are closed first, whatever they hold.
  form.slots.abandonAll();
  appendToRecordFiles(form.slots, form.platform.files,
                      {
                          {Slot::Master, s.masterFilePath, [&] { return header.master() + entry(); }},
                          {Slot::Send, s.sendFilePath, [&] { return header.send() + entry(); }},
                          {Slot::Notes, s.notesFilePath, entry},
                      });
  recorded(s, form.controls, notes);
  dropDraft(form);
  form.report.recording = EventReport::Recording::Note;
}

}  // namespace answerbook
