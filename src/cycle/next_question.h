#pragma once

namespace answerbook {

class Form;

// "Next Question / Answer": reads the next script line and appends it to the
// question box; a routine line is run instead of shown, and the line after
// it is shown in its place. It runs under the error trap its wiring names
// (OnError::Trapped); it reports the line it showed.
void cmdNextQuestion_Click(Form& form);

}  // namespace answerbook
