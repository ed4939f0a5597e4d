#pragma once

#include <string>

namespace answerbook::testing {

// Empty when this process has a mount namespace of its own, in which a test
// may mount and unmount without touching the rest of the machine; otherwise
// why it has none (not root, or no right to make one).
const std::string& whyNoPrivateMounts();

}  // namespace answerbook::testing
