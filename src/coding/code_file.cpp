#include "coding/code_file.h"

#include <cstdint>
#include <string>

#include "coding/line_functions.h"
#include "platform/file_slots.h"
#include "state/run_state.h"
#include "state/values.h"

namespace answerbook {
namespace {

std::string codedLine(const std::string& line, double codeNbr) {
  const std::string prefix = lowered(leftChars(line, 6));
  if (prefix == "assign") return line;
  if (prefix == "query ") return "query" + code(fromPosition(line, 8), codeNbr);
  return code(line, codeNbr);
}

}  // namespace

void codeFile(RunState& s, FileSlots& slots) {
  const std::string queryPath = s.workFolder + "\\query" + s.querySuffix + ".txt";
  const std::string codedPath = s.workFolder + "\\queri" + s.querySuffix + ".txt";
  // The recording commands open the same two slots without closing them
  // first: a conversion that stops at an error must not leave its files
  // open. The caller learns of the error that stopped it, not of a close
  // behind it.
  const ReleaseSlotsOnError release(slots);
  slots.open(Slot::Query, queryPath, OpenMode::Read);
  const std::string firstLine = slots.readLine(Slot::Query);
  s.codeNbr = static_cast<std::int32_t>(firstLine.size());
  slots.closeAll();

  // From the beginning again: the first line is converted like every other.
  slots.open(Slot::Query, queryPath, OpenMode::Read);
  slots.open(Slot::CodedQuery, codedPath, OpenMode::Write);
  while (!slots.atEnd(Slot::Query)) {
    const std::string line = slots.readLine(Slot::Query);
    slots.write(Slot::CodedQuery, codedLine(line, s.codeNbr) + "\r\n");
  }
  slots.closeAll();
}

}  // namespace answerbook
