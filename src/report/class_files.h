#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "records/record_reader.h"

namespace answerbook::report {

// Something the report says about a place: a record file and a line in it
// (0 for the file as a whole, or for a folder). A finding counts against
// the class (the exit status says so); a remark only informs.
struct Said {
  std::string file;  // as the instructor knows it, UTF-8
  std::size_t line = 0;
  std::string what;  // Windows-1252, as the texts of the record files
  bool finding = true;
};

// One record file found for the class. A class folder may hold thousands:
// each is kept as a few strings.
struct ClassFile {
  std::filesystem::path::string_type where;  // its path on this host
  std::string shown;                         // its path as given, or as found under a folder given, UTF-8
  records::RecordKind kind;
  bool kindByContent = false;  // its name is not one the program gives
  std::string monthDay;        // a send file's MMDD, from its name
  std::string namePart;        // the student's name as the file name has it (Windows-1252)
  std::filesystem::path path() const { return where; }
};

// The files of one student, by the name their file names (or headers) carry
// without regard to letter case.
struct StudentFiles {
  std::string key;
  std::vector<ClassFile> files;
};

// What was found under the paths given: the record files by student, and
// what was said on the way (files left out and why).
struct ClassFiles {
  std::map<std::string, StudentFiles> students;  // by key
  std::vector<Said> said;
  std::size_t fileCount = 0;                   // record files found
  std::size_t others = 0;                      // other files in the folders, left out
  std::vector<std::filesystem::path> folders;  // every folder read, links followed
  std::vector<std::filesystem::path> files;    // the files given, links followed
};

// The largest file taken for a record file; real ones stay far below it.
inline constexpr std::uintmax_t kLargestRecordFile = 256u << 20;

// Walks the paths given: every record file in them, recognised by its name
// or, for a text file named otherwise, by its first blocks. Folders are
// walked down, links to folders followed once: a link that leads back to a
// folder already walked is said and not followed. Nothing is written.
ClassFiles findClassFiles(const std::vector<std::filesystem::path>& paths);

// A path as UTF-8 text.
std::string utf8Of(const std::filesystem::path& path);
std::filesystem::path pathOfUtf8(const std::string& utf8);

}  // namespace answerbook::report
