#include "cycle/viewing.h"

#include "drafts/draft_keeping.h"
#include "form/form.h"
#include "platform/program_end.h"

namespace answerbook {

void cmd_clear_answer_box_Click(Form& form) {
  form.controls.txt_answer.setText("");
  dropDraft(form);
  form.report.answerEmptied = true;
}

void cmd_display_note_file_Click(Form& form) {
  RunState& s = form.state;
  FileSlots& slots = form.slots;
  slots.close(Slot::Notes);
  // Before the first note is saved there is no notes file: the error goes
  // to the window, and workText is changed only once the file was read.
  slots.open(Slot::Notes, s.notesFilePath, OpenMode::Read);
  slots.limitReading(Slot::Notes, kNotesShownAtMost);
  std::string text = s.workText;
  while (!slots.atEnd(Slot::Notes)) text += slots.readLine(Slot::Notes);
  const bool cutShort = slots.stoppedAtLimit(Slot::Notes);
  slots.close(Slot::Notes);
  s.workText = std::move(text);
  form.controls.txt_question.setText(form.controls.txt_question.text() + s.workText);
  form.report.viewing = EventReport::Viewing::Notes;
  if (cutShort) form.platform.dialogs.messageBox(std::string(kNotesCutShortMessage));
}

void cmd_displayCumulativeText_Click(Form& form) {
  const std::string& everything = form.state.cumulativeText;
  form.controls.txt_question.setText(everything);
  form.report.viewing = everything.empty() ? EventReport::Viewing::NothingYet : EventReport::Viewing::Everything;
}

void cmd_quit_Click(Form& form) {
  dropDraft(form);
  endProgram();
}

void Form_Close(Form& form) { cmd_quit_Click(form); }

}  // namespace answerbook
