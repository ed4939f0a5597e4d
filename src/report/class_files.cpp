/*
 * Gathers a class's record files from the paths given and groups them by student. Walker walks
 * each folder in name order and follows links to folders once. Files given directly or reached
 * through links are held aside and taken after the walk only if no folder walked holds them, so
 * each file is read once. A file is known by its name, or else by its first 64 KiB, whose header
 * supplies the student's name and, for a send file, its month and day. Each student's files end
 * sorted by kind, then by month and day.
 */
#include "report/class_files.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/codepage.h"
#include "records/record_names.h"
#include "records/text_form.h"
#include "report/read_file.h"
#include "startup/set_up_run.h"
#include "state/values.h"

namespace answerbook::report {
namespace fs = std::filesystem;
namespace {

// Enough of a file to find its header block and first entries.
constexpr std::size_t kLookedAt = 64 * 1024;

// The student's name in the header at the start of a master or send file.
std::string studentNameIn(std::string_view start) {
  // The leading line break ties the label to the start of a line; a name running to the end of the
  // bytes looked at is taken whole.
  constexpr std::string_view kStudentName = "\nStudent Name:  ";
  const std::size_t at = start.find(kStudentName);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + kStudentName.size();
  const std::size_t end = start.find_first_of("\r\n", from);
  return std::string(start.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

// The MMDD of the first header's date, for a send file named otherwise.
std::string monthDayIn(std::string_view start) {
  constexpr std::string_view kDateAndTime = "\nDate and Time ";
  const std::size_t at = start.find(kDateAndTime);
  // The date is mm-dd-yyyy, so its first five characters give month and day: "03-14-2024" yields
  // "0314"; fewer than five left gives an empty string.
  if (at == std::string_view::npos || at + kDateAndTime.size() + 5 > start.size()) return {};
  const std::string_view date = start.substr(at + kDateAndTime.size(), 5);
  return std::string(date.substr(0, 2)) + std::string(date.substr(3, 2));
}

class Walker {
 public:
  void given(const fs::path& path, const std::string& shown) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A path whose status fails goes the file way too, so that take can say what became of it.
    if (!error && fs::is_directory(status)) {
      walk(path, shown);
    } else {
      const fs::path real = fs::weakly_canonical(path, error);
      // Each given file is listed here, even one later found in a folder walked and read there.
      result.files.push_back(error ? path : real);
      consider(path, error ? path : real, shown, status, Reached::Given);
    }
  }

  // The files given or reached through links that no folder walked holds.
  void takeAside() {
    for (const Aside& a : asideFiles_) {
      // A file that sits in a folder walked was read there and is skipped by its real parent;
      // duplicates were already dropped in consider.
      if (walked_.count(a.real.parent_path()) == 0) take(a.path, a.shown, a.status, a.reached == Reached::Given);
    }
  }

  ClassFiles result;

 private:
  void say(const std::string& shown, std::string what, bool finding) {
    result.said.push_back({shown, 0, std::move(what), finding});
  }

  void walk(const fs::path& folder, const std::string& shown) {
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    if (error) {
      say(shown, "a folder that cannot be looked at (" + error.message() + "): its files are not in the report", true);
      return;
    }
    // walked_ holds canonical paths, so a link back to a folder already walked, or a folder given
    // twice, stops here and ends any cycle.
    if (!walked_.insert(real).second) {
      say(shown, "a link to a folder already read (" + records::cp1252OfUtf8(utf8Of(real)) + "): not followed again",
          false);
      return;
    }
    result.folders.push_back(real);
    // The names and kinds the folder tells, no more: a class folder may
    // hold thousands of files.
    struct Name {
      fs::path::string_type name;
      fs::file_type type;
    };
    std::vector<Name> names;
    fs::directory_iterator it(folder, error);
    // The error-code increment ends the loop on a failed read instead of throwing.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      std::error_code e;
      const fs::directory_entry& entry = *it;
      // Links are told apart first, so they are not taken for what they lead to.
      const fs::file_type type = entry.is_symlink(e)        ? fs::file_type::symlink
                                 : entry.is_directory(e)    ? fs::file_type::directory
                                 : entry.is_regular_file(e) ? fs::file_type::regular
                                                            : entry.symlink_status(e).type();
      names.push_back({entry.path().filename().native(), type});
    }
    if (error) {
      say(shown, "a folder that cannot be read (" + error.message() + "): its files are not in the report", true);
      return;
    }
    // Sorting by name gives the same order of files and remarks on every run.
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.name < b.name; });
    const fs::path shownFolder = pathOfUtf8(shown);
    for (const Name& n : names) {
      const fs::path path = folder / n.name;
      const std::string inner = utf8Of(shownFolder / n.name);
      std::error_code e;
      if (n.type == fs::file_type::symlink) {
        // Only a link is followed to see where it leads.
        const fs::file_status status = fs::status(path, e);
        if (e) {
          say(inner, "a link that leads nowhere: left out", false);
        } else if (fs::is_directory(status)) {
          walk(path, inner);
        } else {
          const fs::path where = fs::weakly_canonical(path, e);
          consider(path, e ? path : where, inner, status, Reached::Link);
        }
      } else if (n.type == fs::file_type::directory) {
        walk(path, inner);
      } else {
        // A plain file needs no canonical call: the folder is already canonical, so its real path
        // is that folder and its name.
        consider(path, real / n.name, inner, fs::file_status(n.type), Reached::InFolder);
      }
    }
  }

  enum class Reached { Given, Link, InFolder };

  // `real` is where the file lies, links followed. A file reached twice
  // (given twice, or through a link as well) is read once: a file in a
  // folder walked is always read there; one given or reached through a
  // link is kept aside until the walk is over.
  void consider(const fs::path& path, const fs::path& real, const std::string& shown, const fs::file_status& status,
                Reached reached) {
    if (reached != Reached::InFolder) {
      // The first path reaching a real file is the one kept and shown.
      if (aside_.insert(real).second) asideFiles_.push_back({path, real, shown, status, reached});
      return;
    }
    take(path, shown, status, false);
  }

  void take(const fs::path& path, const std::string& shown, const fs::file_status& status, bool givenAlone) {
    const std::string name = records::cp1252OfUtf8(utf8Of(path.filename()));
    std::optional<records::RecordName> named = records::recordNameOf(name);
    if (named) {
      // A name that claims a record makes an unreadable file a finding; an unnamed one below is
      // only a remark.
      if (!fs::is_regular_file(status)) {
        say(shown,
            fs::exists(status) ? "named as a record file but not a regular file: not read"
                               : "named as a record file but cannot be looked at: not read",
            true);
        return;
      }
      add({path.native(), shown, named->kind, false, named->monthDay, named->namePart});
      return;
    }
    if (!fs::is_regular_file(status)) {
      say(shown, "not a regular file: left out", false);
      return;
    }
    // Only files with unrecognised names are opened, and only their first kLookedAt bytes.
    const FileBytes start = readFileStart(path, kLookedAt);
    if (!start.ok()) {
      say(shown, "a file that " + start.error + ": whether it is a record file is not known", true);
      return;
    }
    const std::optional<records::RecordKind> kind = records::recordKindOf(start.bytes);
    if (!kind) {
      // Inside a folder such files are only counted; one given by itself gets a remark.
      if (givenAlone)
        say(shown, "not a record file: left out", false);
      else
        ++result.others;
      return;
    }
    if (*kind == records::RecordKind::Notes) {
      say(shown, "holds notes entries, but its name does not say whose notes they are: left out", true);
      return;
    }
    const records::RecordBytes text = records::recordBytes(start.bytes);
    // Header labels are searched in Windows-1252 bytes, converted first when the file was saved in
    // UTF-8.
    const std::string_view bytes = text.form == records::TextForm::Cp1252 ? start.bytes : text.converted;
    add({path.native(), shown, *kind, true, *kind == records::RecordKind::Send ? monthDayIn(bytes) : "",
         fileNamePart(studentNameIn(bytes))});
  }

  void add(ClassFile file) {
    // The key is the lowered name part, so files whose names differ only in letter case go to one
    // student.
    const std::string key = lowered(file.namePart);
    StudentFiles& student = result.students[key];
    student.key = key;
    student.files.push_back(std::move(file));
    ++result.fileCount;
  }

  struct Aside {
    fs::path path, real;
    std::string shown;
    fs::file_status status;
    Reached reached;
  };

  std::set<fs::path> walked_;
  std::set<fs::path> aside_;
  std::vector<Aside> asideFiles_;
};

}  // namespace

std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path pathOfUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

ClassFiles findClassFiles(const std::vector<fs::path>& paths) {
  Walker walker;
  for (const fs::path& path : paths) walker.given(path, utf8Of(path));
  walker.takeAside();
  // stable_sort keeps the walk's order among files of the same kind and day.
  for (auto& [key, student] : walker.result.students) {
    std::stable_sort(student.files.begin(), student.files.end(), [](const ClassFile& a, const ClassFile& b) {
      if (a.kind != b.kind) return a.kind < b.kind;
      return a.monthDay < b.monthDay;
    });
  }
  return std::move(walker.result);
}

}  // namespace answerbook::report
