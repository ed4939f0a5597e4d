#!/usr/bin/python3
"""What a screen reader reads of the program, through AT-SPI.

    screen_reader.py PROGRAM DRIVES

Starts PROGRAM (its environment set up by screen_reader.sh) and works it
with the keyboard as a blind student would, checking at every step what
assistive technology is told: the names of the start-up boxes' fields, the
role, name and description of every control of the window, the labels of
the small boxes, where the focus is, the walk of Tab, Enter on a button,
what the window announces after a click, and the message box.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

PROGRAM, DRIVES = sys.argv[1], sys.argv[2]
WAIT = 20  # seconds for any one thing to happen


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


# --- events ----------------------------------------------------------------
# What the program sends, in order, with the source's role and name read at
# once (a dialog may be gone when the test looks at it).
events = []


def record(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # the source is gone already
        role, name = None, None
    events.append((event.type, role, name, event.detail1))


pyatspi.Registry.registerEventListener(record, "focus:", "object:state-changed:showing",
                                       "object:state-changed:focused", "window:activate")
context = GLib.MainContext.default()


def pump():
    while context.iteration(False):
        pass


def wait_until(what, condition, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("gave up waiting for " + what)
        time.sleep(0.02)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "8", "--", text], check=True)


# --- the tree --------------------------------------------------------------
def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "answerbook":
            return app
    return None


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def has(obj, state):
    return obj.getState().contains(state)


def top_level(role):
    """The program's top-level window of `role` that is active, or None."""
    app = application()
    if app is None:
        return None
    for window in children(app):
        try:
            if window.getRoleName() == role and has(window, pyatspi.STATE_ACTIVE):
                return window
        except Exception:  # closing as we look
            continue
    return None


def find(obj, role, name=None):
    for child in children(obj):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def targets(obj, relation):
    found = []
    for r in obj.getRelationSet():
        if r.getRelationType() == relation:
            found += [r.getTarget(i) for i in range(r.getNTargets())]
    return found


def describe(obj):
    return (obj.getRoleName(), obj.name, obj.description)


def focus_events():
    return [(role, name) for (kind, role, name, _) in events if kind.startswith("focus:")]


def focused_after(count, what):
    """The first focus event after the first `count` of them: (role, name)."""
    return wait_until(what, lambda: focus_events()[count] if len(focus_events()) > count else None)


def announcements():
    return [name for (kind, role, name, shown) in events
            if kind == "object:state-changed:showing" and role == "notification" and shown == 1]


def announced_after(count, what):
    return wait_until(what, lambda: announcements()[count] if len(announcements()) > count else None)


def text_of(obj):
    return obj.queryText().getText(0, -1)


# --- what the test expects, written out --------------------------------------
PROMPTS = [
    ("Enter 1 for home user, 2 for Pelmarr LAN user", "1"),
    ("Your full name:", "Ada Lovelace Byron"),
    ("Your initials (use all 3 initials and always use the same three initials when submitting work):", "ALB"),
    ("Assignment Number:", "1"),
]

# Every control of the window in the order of its children: role, name and
# description; the announcer comes last and says nothing yet.
CONTROLS = [
    # Beneath the question box and the small box it reaches over, so first.
    ("label", "# sentences previous", ""),
    ("text", "question box", ""),
    ("text", "answer box", ""),
    ("push button", "Next Question / Answer", ""),
    ("push button", "Enter Response", ""),
    ("image", "picture 1", "no circles"),
    ("image", "picture 2", "no circles"),
    ("push button", "Save as Notes", ""),
    ("push button", "Make Paragraph", "above the answer box"),
    ("push button", "Make Paragraph", "above the question box"),
    ("text", "# sentences previous", ""),
    ("push button", "Trigger Timer", ""),
    ("list", "list", ""),
    ("label", "Parameter 1", ""),
    ("text", "Parameter 1", ""),
    ("label", "Parameter 2", ""),
    ("text", "Parameter 2", ""),
    ("label", "Parameter 3", ""),
    ("text", "Parameter 3", ""),
    ("label", "Parameter 4", ""),
    ("text", "Parameter 4", ""),
    ("push button", "display everything", ""),
    ("push button", "display notes", ""),
    ("push button", "quit program", ""),
    ("push button", "pend exp", ""),
    ("push button", "next picture", "click only if prompted"),
    ("label", "click only if prompted", ""),
    ("push button", "copy picture", ""),
    ("push button", "clear box", ""),
    ("notification", "", ""),
]

# Control (role, name), then the label that names it.
LABELLED = [
    (("text", "# sentences previous"), "# sentences previous"),
    (("text", "Parameter 1"), "Parameter 1"),
    (("text", "Parameter 2"), "Parameter 2"),
    (("text", "Parameter 3"), "Parameter 3"),
    (("text", "Parameter 4"), "Parameter 4"),
    (("push button", "next picture"), "click only if prompted"),
]

# Where Tab takes the focus from the question box on, and back to it.
TAB_WALK = [
    ("text", "answer box"),
    ("push button", "Next Question / Answer"),
    ("push button", "Enter Response"),
    ("image", "picture 1"),
    ("image", "picture 2"),
    ("push button", "Save as Notes"),
    ("push button", "Make Paragraph"),
    ("push button", "Make Paragraph"),
    ("text", "# sentences previous"),
    ("push button", "Trigger Timer"),
    ("list", "list"),
    ("text", "Parameter 1"),
    ("text", "Parameter 2"),
    ("text", "Parameter 3"),
    ("text", "Parameter 4"),
    ("push button", "display everything"),
    ("push button", "display notes"),
    ("push button", "quit program"),
    ("push button", "pend exp"),
    ("push button", "next picture"),
    ("push button", "copy picture"),
    ("push button", "clear box"),
    ("text", "question box"),
]

FIRST_LINE = re.compile(
    r"The problem order is for your test is ([A-F][1-4], ){5}[A-F][1-4]\. Copy the first problem from part 3 "
    r"of the test at \S+ into the Answer Box, work the problem on paper and sketch any required graphs, and "
    r"insert your answers into the Answer box before clicking Enter Answer\.")

NO_NOTES_MESSAGE = (
    "You have encountered an error.  If you are encountering this error repeatedly you should report the error "
    "number to the instructor and explain exactly what you were doing, keystroke by keystroke, when the error "
    "occurred.  The error is:  53")


# --- the steps ---------------------------------------------------------------
def start_up_boxes():
    """Each box's field is named by its prompt and labelled by it, and keeps
    its name when the student comes back to it from the buttons."""
    last = None
    for number, (prompt, answer) in enumerate(PROMPTS):
        def this_box():
            box = top_level("dialog")
            if box is None:
                return None
            field = find(box, "text")
            return (box, field) if field is not None and field.name != last and has(field, pyatspi.STATE_FOCUSED) \
                else None
        box, field = wait_until("the input box " + repr(prompt), this_box)
        check(box.name == "answerbook", "input box title: %r" % box.name)
        check(field.name == prompt, "field named %r, not by its prompt %r" % (field.name, prompt))
        labels = targets(field, pyatspi.RELATION_LABELLED_BY)
        check([(l.getRoleName(), l.name.strip()) for l in labels] == [("label", prompt)],
              "field of %r labelled by %r" % (prompt, [l.name for l in labels]))
        check([b.name for b in children(find(box, "panel"))] == ["OK", "Cancel"], "input box buttons")
        if number == 0:
            seen = len(focus_events())
            key("Tab")
            check(focused_after(seen, "Tab to OK") == ("push button", "OK"), "Tab from the field: not OK")
            key("shift+Tab")
            back = focused_after(seen + 1, "Shift+Tab back to the field")
            check(back == ("text", prompt), "back in the field, a listener hears %r" % (back,))
        type_text(answer)
        key("Return")
        last = prompt


def main_window():
    form = wait_until("the main window, active", lambda: top_level("frame"))
    check(form.name == "Form1", "window named %r" % form.name)
    question = wait_until("the focus in the question box",
                          lambda: find(form, "text", "question box") if has(find(form, "text", "question box"),
                                                                             pyatspi.STATE_FOCUSED) else None)
    check(("text", "question box") in focus_events(), "no focus event for the question box")

    got = [describe(c) for c in children(form)]
    for i, (want, have) in enumerate(zip(CONTROLS, got)):
        check(want == have, "control %d is %r, not %r" % (i, have, want))
    check(len(got) == len(CONTROLS), "%d children, not %d" % (len(got), len(CONTROLS)))

    by_kind = {(c.getRoleName(), c.name): c for c in children(form) if c.getRoleName() != "label"}
    for control, label in LABELLED:
        labels = targets(by_kind[control], pyatspi.RELATION_LABELLED_BY)
        check([(l.getRoleName(), l.name) for l in labels] == [("label", label)],
              "%r labelled by %r" % (control, [l.name for l in labels]))
        check(targets(labels[0], pyatspi.RELATION_LABEL_FOR)[0].name == control[1], "label %r for" % label)
    for control in [("text", "question box"), ("text", "answer box")]:
        check(targets(by_kind[control], pyatspi.RELATION_LABELLED_BY) == [], "%r needs no label" % (control,))
    return form, question


def tab_walk():
    for step, want in enumerate(TAB_WALK):
        seen = len(focus_events())
        key("Tab")
        got = focused_after(seen, "Tab number %d" % (step + 1))
        check(got == want, "Tab number %d reached %r, not %r" % (step + 1, got, want))
    seen = len(focus_events())
    key("shift+Tab")
    check(focused_after(seen, "Shift+Tab") == ("push button", "clear box"), "Shift+Tab from the question box")
    key("Tab")
    focused_after(seen + 1, "Tab back to the question box")


def press_and_hear(button, keys, what):
    """Presses a button that has the focus; it keeps the focus, and the
    window announces what the click changed. Returns what was said."""
    said = len(announcements())
    focused = len(focus_events())
    key(*keys)
    heard = announced_after(said, "the announcement after " + what)
    pump()
    check(has(button, pyatspi.STATE_FOCUSED), "the focus left %r after %s" % (button.name, what))
    check(len(focus_events()) == focused, "the focus moved after %s: %r" % (what, focus_events()[focused:]))
    return heard


def recording(form, question):
    answer = find(form, "text", "answer box")
    next_question = find(form, "push button", "Next Question / Answer")
    enter_response = find(form, "push button", "Enter Response")

    seen = len(focus_events())
    key("Tab", "Tab")
    check(focused_after(seen + 1, "Next Question / Answer") == ("push button", "Next Question / Answer"),
          "two Tabs from the question box")
    heard = press_and_hear(next_question, ["Return"], "Enter on Next Question / Answer")
    check(FIRST_LINE.fullmatch(heard), "after Next Question / Answer a listener hears %r" % heard)
    check(re.sub(r"\s+", " ", text_of(question)).strip() == heard, "the question box holds what was said")

    # Enter and the keypad's Enter in the answer box are line breaks.
    key("shift+Tab")
    wait_until("the answer box", lambda: has(answer, pyatspi.STATE_FOCUSED))
    type_text("First answer")
    key("Return")
    type_text("second line")
    key("KP_Enter")
    type_text("third line")
    wait_until("the typed answer", lambda: text_of(answer) == "First answer\nsecond line\nthird line")
    check(text_of(question) != "", "Enter in the answer box pressed a button")

    seen = len(focus_events())
    key("Tab", "Tab")
    check(focused_after(seen + 1, "Enter Response") == ("push button", "Enter Response"), "two Tabs to Enter Response")
    heard = press_and_hear(enter_response, ["KP_Enter"], "the keypad's Enter on Enter Response")
    check(heard == "recorded", "after Enter Response a listener hears %r" % heard)
    check(text_of(answer) == "" and text_of(question) == "", "the boxes are emptied")
    master = os.path.join(DRIVES, "c", "zelmwork", "masterFile_Ada_Lovelace_Byron.txt")
    with open(master, "rb") as f:
        check(b"First answer\r\nsecond line\r\nthird line\r\n" in f.read(), "the response is not in the master file")

    # Moving on without recording: the prompt comes back into the answer box.
    key("shift+Tab")
    focused_after(seen + 2, "Next Question / Answer again")
    press_and_hear(next_question, ["Return"], "the second line")
    heard = press_and_hear(next_question, ["Return"], "moving on without recording")
    check(heard.startswith("The problem order is") and
          heard.endswith(". The answer box shows the instructions again."), "moving on, a listener hears %r" % heard)
    check(text_of(answer).startswith("Enter, as appropriate, an answer to the question"), "the prompt is back")


def pictures(form):
    picture1 = find(form, "image", "picture 1")
    pend_exp = find(form, "push button", "pend exp")
    said = len(announcements())
    action = pend_exp.queryAction()
    check(action.getName(0) == "Press", "pend exp's action is %r" % action.getName(0))
    action.doAction(0)
    check(announced_after(said, "pend exp") == "circles are being drawn in picture 1", "after pend exp")
    drawn = wait_until("circles in picture 1", lambda: re.fullmatch(r"(1 circle|\d+ circles) drawn",
                                                                     picture1.description))
    check(drawn, "picture 1 is described as %r" % picture1.description)
    check(find(form, "image", "picture 2").description == "no circles", "picture 2 draws nothing")


def message_box(form):
    """The message of "display notes" before the first note: an alert whose
    text is read out, its OK button with the focus; Enter closes it."""
    display_notes = find(form, "push button", "display notes")
    display_notes.queryComponent().grabFocus()
    wait_until("display notes focused", lambda: has(display_notes, pyatspi.STATE_FOCUSED))
    key("Return")
    alert = wait_until("the message box", lambda: top_level("alert"))
    check(alert.name == "answerbook", "message box title %r" % alert.name)
    texts = [l.name for l in children(alert) if l.getRoleName() == "label" and l.name]
    check(texts == [NO_NOTES_MESSAGE], "the message box reads %r" % texts)
    buttons = list(iter_buttons(alert))
    check([b.name for b in buttons] == ["OK"], "the message box has the buttons %r" % [b.name for b in buttons])
    wait_until("OK focused", lambda: has(buttons[0], pyatspi.STATE_FOCUSED))
    seen = len(focus_events())
    key("Return")
    check(focused_after(seen, "the focus back in the window") == ("push button", "display notes"),
          "after OK the focus is not back on display notes")
    wait_until("the window active again", lambda: top_level("frame"))


def iter_buttons(obj):
    for child in children(obj):
        if child.getRoleName() == "push button":
            yield child
        yield from iter_buttons(child)


def quit_program(form, program):
    quit_button = find(form, "push button", "quit program")
    quit_button.queryComponent().grabFocus()
    wait_until("quit program focused", lambda: has(quit_button, pyatspi.STATE_FOCUSED))
    key("Return")
    wait_until("the program to end", lambda: program.poll() is not None)
    check(program.returncode == 0, "the program ended with %d" % program.returncode)


def main():
    log = tempfile.TemporaryFile()
    program = subprocess.Popen([PROGRAM], stdout=log, stderr=subprocess.STDOUT)
    step = "start-up boxes"
    try:
        start_up_boxes()
        step = "main window"
        form, question = main_window()
        step = "Tab walk"
        tab_walk()
        step = "recording"
        recording(form, question)
        step = "picture boxes"
        pictures(form)
        step = "message box"
        message_box(form)
        step = "quit program"
        quit_program(form, program)
    except Failure as failure:
        print("FAIL (%s): %s" % (step, failure), file=sys.stderr)
        print("events, last 40:", *events[-40:], sep="\n  ", file=sys.stderr)
        log.seek(0)
        print("--- the program's output:", log.read().decode(errors="replace"), sep="\n", file=sys.stderr)
        return 1
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait()
    print("ok: a screen reader reads the start-up boxes, the window, its announcements and the message box")
    return 0


if __name__ == "__main__":
    sys.exit(main())
