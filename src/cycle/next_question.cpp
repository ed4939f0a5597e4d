/*
 * Handles the Next Question click: reads a script line, runs it if it is a routine line, and
 * appends the line to be shown to the question box.
 */
#include "cycle/next_question.h"

#include <string>
#include <utility>

#include "cycle/script_reader.h"
#include "form/form.h"
#include "routines/routine_commands.h"

namespace answerbook {

void cmdNextQuestion_Click(Form& form) {
  RunState& s = form.state;
  readNextQuestion(form);
  // Exactly "`routine" is shown as text: it names no routine.
  if (s.nextText.size() > 8 && isRoutineLine(s.nextText)) {
    runRoutine(routineName(s.nextText));
    // Emptied so the routine line is not shown; if the line read after it is also a routine line,
    // that one is shown, not run.
    s.nextText.clear();
    readNextQuestion(form);
  }
  s.workText = form.controls.txt_question.text() + s.nextText;
  std::string line = std::exchange(s.nextText, {});
  form.controls.txt_question.setText(s.workText);
  form.report.lineShown = std::move(line);
}

}  // namespace answerbook
