#include "drafts/draft_keeping.h"

#include "drafts/draft_file.h"
#include "form/form.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

std::string restoredMessage(const Draft& draft) {
  std::string text = "The answer you were typing when the program last ended was kept, and it is back in the answer box.  "
                     "You typed it on " +
                     draft.date + " at " + draft.time;
  text += draft.line.empty() ? ", before the first line was shown." : ", answering the line:\r\n\r\n" + draft.line;
  text += "\r\n\r\nRecord it with Enter Response or Save as Notes before you click Next Question / Answer, "
          "or empty the box with clear box.";
  return text;
}

std::string cannotKeepMessage(const std::string& folder) {
  return "Your answer cannot be kept in the folder " + folder +
         ", where the program keeps what you type until you record it, so it would be lost if the computer "
         "stopped now.  It stays in the answer box, and Enter Response and Save as Notes record it as usual.  "
         "This message is not shown again.";
}

std::string unreadMessage(const std::string& folder, const std::string* setAsideAs, int number) {
  std::string text = "An answer kept for you in the folder " + folder +
                     " could not be read back, so it is not in the answer box.  ";
  text += setAsideAs != nullptr ? "The file is left there as " + *setAsideAs + "."
                                : "The file is left there, and while it is there no answer of yours is kept.";
  return text + "  The error is:  " + std::to_string(number);
}

// A draft that could not be written or removed: the student hears of it at
// the next tick, once.
void noteFailure(Form& form) {
  if (form.platform.drafts.takeFailure()) form.state.drafts.failed = true;
}

// Hands over the removal of the draft on disk, if there is one.
bool forget(Form& form) {
  DraftState& d = form.state.drafts;
  if (!d.kept) return false;
  form.platform.drafts.discard(d.student);
  d.kept.reset();
  return true;
}

}  // namespace

void txt_answer_Change(Form& form) {
  DraftState& d = form.state.drafts;
  if (!d.on) return;
  d.changed = true;
  Timer& timer = form.controls.tmr_draft;
  if (!timer.enabled()) timer.setEnabled(true);
}

void tmr_draft_Timer(Form& form) {
  RunState& s = form.state;
  DraftState& d = s.drafts;
  if (!d.on) return;
  DraftStore& store = form.platform.drafts;
  noteFailure(form);
  if (d.changed) {
    d.changed = false;
    const std::string text = form.controls.txt_answer.text();
    if (text.empty() || text == s.answerPrompt) {
      forget(form);
    } else if (d.kept != text) {
      Clock& clock = form.platform.clock;
      store.keep(d.student, draftBytes({text, s.currentLine, clock.date(), clock.time()}));
      d.kept = text;
    }
    // A store that writes at once has its outcome now.
    noteFailure(form);
  }
  // Work still under way is looked at again on the next tick.
  if (store.busy()) form.controls.tmr_draft.setEnabled(true);
  if (d.failed && !d.told) {
    d.told = true;
    form.platform.dialogs.messageBox(cannotKeepMessage(store.folder()));
  }
  d.failed = false;
}

void restoreDraft(Form& form, const std::string& student) {
  RunState& s = form.state;
  DraftState& d = s.drafts;
  DraftStore& store = form.platform.drafts;
  d.student = student;
  d.on = true;
  std::optional<Draft> draft;
  // Whatever is wrong with a draft, the student starts the run all the same.
  try {
    const std::optional<std::string> bytes = store.load(student);
    if (!bytes) return;
    draft = draftOf(*bytes);
    if (!draft) throw RunError(err::kBadRecordLength, "not a whole draft");
  } catch (const RunError& unread) {
    std::optional<std::string> setAsideAs;
    try {
      setAsideAs = store.setAside(student);
    } catch (const RunError&) {
      // It stays where it is, and nothing may replace it.
      d.on = false;
    }
    form.platform.dialogs.messageBox(
        unreadMessage(store.folder(), setAsideAs ? &*setAsideAs : nullptr, unread.number()));
    return;
  }
  form.controls.txt_answer.setText(draft->text);
  d.kept = draft->text;
  s.currentLine = draft->line;
  form.platform.dialogs.messageBox(restoredMessage(*draft));
}

void dropDraft(Form& form) {
  DraftState& d = form.state.drafts;
  d.changed = false;
  if (!d.on || !forget(form)) return;
  DraftStore& store = form.platform.drafts;
  // Once the student has recorded the answer, it must not come back.
  store.settle();
  noteFailure(form);
  if (d.failed && !d.told) form.controls.tmr_draft.setEnabled(true);
}

}  // namespace answerbook
