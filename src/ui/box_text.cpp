/*
 * Decides whether a box can append the added part rather than reset its whole text.
 */
#include "ui/box_text.h"

namespace answerbook {

bool onlyAddsTo(std::string_view last, std::string_view text) {
  if (last.empty() || text.size() < last.size() || text.size() - last.size() >= last.size() ||
      text.substr(0, last.size()) != last) {
    return false;
  }
  // Equal texts pass as well: with last "ab" and text "ab", nothing is added and the result is
  // true.
  return last.back() != '\r' || text.size() == last.size() || text[last.size()] != '\n';
}

}  // namespace answerbook
