#pragma once

#include <cstddef>
#include <string_view>

namespace answerbook {

class Form;

// "clear box": empties the answer box; its draft goes.
void cmd_clear_answer_box_Click(Form& form);

// The most of a notes file that "display notes" reads: far more than notes
// typed in real use, and little enough that a file that is far longer (or a
// file that never ends) cannot take all the memory.
inline constexpr std::size_t kNotesShownAtMost = std::size_t{16} * 1024 * 1024;

// What the student is told when the notes file was longer than that.
inline constexpr std::string_view kNotesCutShortMessage =
    "The notes file is longer than 16 MiB: only its first 16 MiB are shown.";

// "display notes": appends the notes file's lines, run together, to workText
// and adds workText to the question box; of a longer notes file only its
// first kNotesShownAtMost bytes, and then it says so. A notes file that is
// missing or unreadable changes nothing; the error is passed on.
void cmd_display_note_file_Click(Form& form);

// "display everything": the question box shows the cumulative text.
void cmd_displayCumulativeText_Click(Form& form);

// "quit program": ends the program at once. The student leaves the answer
// box's text behind, so its draft goes first.
void cmd_quit_Click(Form& form);

// The student closes the window with its close box or system menu: the
// same as "quit program". Not when the desktop session ends: a window then
// ends the form with Form::close(), and the draft stays for the next start.
void Form_Close(Form& form);

}  // namespace answerbook
