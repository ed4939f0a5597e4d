/*
 * Builds each record entry whole as CR LF lines: a divider, the clock's time indented 36 blanks,
 * the question, a divider, the response under its heading or the notes text, and the closing line.
 * Both response forms share one builder and differ only in what is spliced after the time line.
 */
#include "cycle/record_entries.h"

#include "platform/clock.h"
#include "state/values.h"

namespace answerbook {
namespace {

constexpr std::string_view kCrLf = "\r\n";
const std::string kTimeIndent(36, ' ');

void addLine(std::string& entry, std::string_view line) {
  entry += line;
  entry += kCrLf;
}

// A response entry with `afterTime` between its time line and its question.
std::string responseEntry(const EntryText& entry, Clock& clock, std::string_view afterTime) {
  std::string block;
  addLine(block, kDividerLine);
  addLine(block, kTimeIndent + clock.time());
  block += afterTime;
  addLine(block, entry.question);
  addLine(block, kDividerLine);
  addLine(block, kResponseHeading);
  addLine(block, entry.text);
  addLine(block, kClosingLine);
  return block;
}

}  // namespace

std::string numberLine(double number) {
  const std::string digits = decimalText(number < 0 ? -number : number);
  // A negative number gets the minus sign where any other gets a blank, and the digits are always
  // those of the absolute value.
  return "`questionNumber" + std::string(number < 0 ? "-" : " ") + digits + " ";
}

double entryNumber(std::string_view assignmentNumber, std::string_view questionNumber) {
  // With values 2 and 15 this gives 2 * 10000 + 15 = 20015.
  return numericValue(assignmentNumber) * 10000 + numericValue(questionNumber);
}

std::string masterResponseEntry(const EntryText& entry, Clock& clock, std::string_view numberLine) {
  // The time line already ends in CR LF, so two more make two empty lines before the number line.
  std::string numberLines(kCrLf);
  numberLines += kCrLf;
  addLine(numberLines, numberLine);
  return responseEntry(entry, clock, numberLines);
}

std::string sendResponseEntry(const EntryText& entry, Clock& clock) { return responseEntry(entry, clock, {}); }

std::string notesEntry(const EntryText& entry, Clock& clock) {
  std::string block;
  addLine(block, kDividerLine);
  addLine(block, kTimeIndent + clock.time());
  const std::string date = clock.date();
  // A second line with date and time run together, the time read again.
  addLine(block, kTimeIndent + date + clock.time());
  addLine(block, entry.question);
  addLine(block, kDividerLine);
  addLine(block, entry.text);
  addLine(block, kClosingLine);
  return block;
}

}  // namespace answerbook
