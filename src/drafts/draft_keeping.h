#pragma once

#include <string>

namespace answerbook {

class Form;

// The answer being typed is kept on disk as a draft of the student's own
// (platform/draft_store.h) until the student decides what becomes of it, so
// that a crash, a kill or a power cut loses at most the last two seconds of
// typing. A window has two things to do for it: deliver txt_answer_Change
// when the student changes the answer box, and run the one-shot draft
// timer, whose tick is tmr_draft_Timer. The rest happens here.

// The student changed the answer box: typed, pasted, cut, undid. Not when an
// operation set its text. Starts the draft timer unless it is on already, so
// that the draft follows at most one interval after the first change that
// is not in it, however fast the student goes on typing.
void txt_answer_Change(Form& form);

// A tick of the draft timer: the answer box's text is handed to the store
// as the new draft, unless it is empty or the instructions (then the draft
// goes) or the draft already. The line it answers and the time go with it.
// A draft that could not be written is told once, in plain words naming the
// folder; the answer, the recording and the run go on as before.
void tmr_draft_Timer(Form& form);

// At the end of the load, for the student known by `student` (the name's
// file name part): the draft left by an earlier run goes back into the
// answer box, with a message that says when it was typed and which line it
// answered; that line is the current line again, so that the entry recorded
// from it names it, until the student moves on. Nothing is recorded by
// itself. A file that is not a whole draft is moved aside, said with its
// number, and left on the disk. From here on the student's answer is kept.
void restoreDraft(Form& form, const std::string& student);

// The student has decided what becomes of the answer box's text: it was
// recorded, emptied, replaced by the instructions, or the program is left
// with "quit program" or the close box. The draft goes from the disk before
// this returns.
void dropDraft(Form& form);

}  // namespace answerbook
