#pragma once

#include <string>

#include "form/event_report.h"

namespace answerbook {

// The few words that tell a listener what a click changed, from what the
// click's operations reported, in Windows-1252 bytes like every text of the
// program (the line shown is the script's own); the empty text when it
// changed nothing worth saying. What a message box says is read out with
// the box, so a click that ends in one says nothing of its own beyond what
// it had done before. Every window says these words after each button.
std::string announcementOf(const EventReport& report);

}  // namespace answerbook
