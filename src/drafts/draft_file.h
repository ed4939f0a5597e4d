#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace answerbook {

// What a draft holds: the answer box's text as it was typed, the line it
// answers, and when it was kept. Texts are Windows-1252 bytes, the date
// mm-dd-yyyy and the time hh:mm:ss of the program's clock.
struct Draft {
  std::string text;
  std::string line;
  std::string date;
  std::string time;

  friend bool operator==(const Draft&, const Draft&) = default;
};

// The bytes of a draft file. A student who opens it finds the answer in it
// as typed; the program finds in it a first line that says what the file is
// and its version, each part named and preceded by its length, and a check
// of all of it at the end:
//
//   answerbook draft CR LF
//   version 1 CR LF
//   date 10 CR LF 03-07-2004 CR LF
//   time 8 CR LF 14:05:09 CR LF
//   line 42 CR LF <the line, 42 bytes> CR LF
//   text 1234 CR LF <the text, 1234 bytes> CR LF
//   check 89abcdef CR LF          (CRC-32 of every byte before "check")
//
// A later version that only adds parts keeps version 1: this one passes
// over parts it does not know. One that changes what is there counts up.
std::string draftBytes(const Draft& draft);

// The draft a file holds, or nothing when it is not a whole draft of this
// program: cut short anywhere, changed in any byte, another version, or
// another file altogether.
std::optional<Draft> draftOf(std::string_view bytes);

}  // namespace answerbook
