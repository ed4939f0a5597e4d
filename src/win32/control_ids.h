#pragma once

#include <cstddef>

namespace answerbook {

// The identifier of the window's control of a row of the control table
// (ui/control_table.h): a button's clicks come back with it, and tools that
// look at the running program find a control by it. Above the dialog
// manager's IDOK and IDCANCEL, which Enter and Escape send.
inline constexpr int kFirstControlId = 1000;

constexpr int controlIdOf(std::size_t row) { return kFirstControlId + static_cast<int>(row); }

}  // namespace answerbook
