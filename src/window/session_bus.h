#pragma once

namespace answerbook {

// Outside a desktop session (no session bus for this process to join, as
// under su, over ssh or on a bare X server), Qt's D-Bus library starts a
// session bus of its own on the display, through dbus-launch, to look for
// the accessibility bus there. That bus outlives the program and leaves its
// address in ~/.dbus, and holds no accessibility bus: Qt 6.4 reaches none
// from it. Called before the QApplication is made, this tells Qt that there
// is no session bus, so that it starts none. In a desktop session it changes
// nothing.
void avoidStartingASessionBus();

}  // namespace answerbook
