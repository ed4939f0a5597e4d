/*
 * Implements the scripted dialogs, the random source and the in-memory file system with its
 * power-cut model. Every FakeFileSystem operation, and every read, append, sync and close on a
 * FakeFile, first passes through check(). check() records the operation, runs the beforeOperation
 * hook, takes the power-cut snapshot, throws injected faults and refuses files that are not plain.
 * `files` holds the bytes the program sees, `durable` the bytes as last synced and `unsyncedNames`
 * the files created since their folder was synced. survivorsOf combines these three into what a
 * power cut leaves.
 */
#include "support/fake_platform.h"

#include <algorithm>
#include <iterator>

namespace answerbook::testing {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  // The part before the last backslash: "c:\w\m.txt" gives "c:\w", and a path without one gives an
  // empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class FakeFile : public File {
 public:
  // Counted open here and counted closed exactly once, in close() or else in the destructor,
  // guarded by open_.
  FakeFile(FakeFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) { ++fs_.openFiles; }
  ~FakeFile() override {
    if (open_) --fs_.openFiles;
  }

  std::string read(std::size_t max) override {
    fs_.check(FileOp::Read, path_);
    const std::string& all = fs_.content(path_);
    // A read at or past the end returns empty bytes, and substr caps the chunk at `max`.
    std::string chunk = pos_ < all.size() ? all.substr(pos_, max) : std::string();
    pos_ += chunk.size();
    return chunk;
  }

  void append(std::string_view bytes) override {
    // The check comes before the append, so a failing write adds no bytes.
    fs_.check(FileOp::Write, path_);
    fs_.files[path_] += bytes;
  }

  void sync() override {
    fs_.check(FileOp::Sync, path_);
    fs_.synced[path_] = fs_.files[path_].size();
    fs_.durable[path_] = fs_.files[path_];
  }

  void close() override {
    open_ = false;
    // The file counts as closed before the check, so even a failing close is not counted again by
    // the destructor.
    --fs_.openFiles;
    fs_.check(FileOp::Close, path_);
  }

 private:
  FakeFileSystem& fs_;
  std::string path_;
  std::size_t pos_ = 0;
  bool open_ = true;
};

}  // namespace

std::string FakeDialogs::inputBox(const std::string& prompt) {
  prompts.push_back(prompt);
  // An exhausted script returns an empty string, the same as a scripted Cancel through value_or.
  if (answers.empty()) return {};
  std::optional<std::string> next = std::move(answers.front());
  answers.pop_front();
  return next.value_or(std::string());
}

void FakeDialogs::messageBox(const std::string& text) { messages.push_back(text); }

void FakeDialogs::errorBox(const RunError& error) {
  errorBoxes.push_back(error.number());
  errorBoxFiles.push_back(error.refusedFile());
}

float FakeRandom::next() {
  // A failing draw throws before `taken` is counted.
  if (failWith != 0) throw RunError(failWith);
  ++taken;
  if (draws.empty()) return fallback;
  const float r = draws.front();
  draws.pop_front();
  return r;
}

std::map<std::string, std::string> survivorsOf(const FakeDisk& disk, PowerLoss loss, bool newNamesLost) {
  constexpr std::size_t kSector = 512;
  std::map<std::string, std::string> survivors;
  for (const auto& [path, seen] : disk.files) {
    // Drops names that no folder sync made durable.
    if (newNamesLost && disk.unsyncedNames.count(path) != 0) continue;
    const auto synced = disk.durable.find(path);
    const std::string onDisk = synced == disk.durable.end() ? std::string() : synced->second;
    // grown means the current bytes start with the durable ones. A cut or a rewrite fails that
    // test and falls back to the durable bytes whatever `loss` says.
    const bool grown = seen.compare(0, onDisk.size(), onDisk) == 0 && seen.size() >= onDisk.size();
    std::string& kept = survivors[path];
    if (!grown || loss == PowerLoss::UnsyncedLost) {
      kept = onDisk;
    } else if (loss == PowerLoss::UnsyncedKept) {
      kept = seen;
    } else {
      // Keeps whole sectors, never less than the durable bytes. Durable 100 bytes and seen 1300
      // keeps 1300/512*512 = 1024 bytes; seen 400 gives 0, so the 100 durable bytes stay.
      kept = seen.substr(0, std::max(onDisk.size(), seen.size() / kSector * kSector));
    }
  }
  return survivors;
}

void FakeFileSystem::startFrom(const std::map<std::string, std::string>& survivors,
                               const std::set<std::string>& folderSet) {
  files = survivors;
  durable = survivors;
  synced.clear();
  // Every file counts as fully synced.
  for (const auto& [path, bytes] : survivors) synced[path] = bytes.size();
  unsyncedNames.clear();
  folders = folderSet;
}

const std::string& FakeFileSystem::content(const std::string& path) const {
  // A static empty string, so a reference returned for a missing path stays valid.
  static const std::string kNone;
  const auto it = files.find(path);
  return it == files.end() ? kNone : it->second;
}

void FakeFileSystem::check(FileOp op, const std::string& path) {
  if (powerCutBefore && !atPowerCut && history.size() == *powerCutBefore) atPowerCut = disk();
  ++calls[op];
  history.emplace_back(op, path);
  // The hook runs before faults are matched, so it can change the files even when this operation
  // then fails.
  if (beforeOperation) beforeOperation(op, path);
  for (Fault& fault : faults) {
    if (fault.op != op || fault.times == 0) continue;
    if (!fault.pathPart.empty() && path.find(fault.pathPart) == std::string::npos) continue;
    if (fault.after > 0) {
      --fault.after;
      continue;
    }
    if (fault.times > 0) --fault.times;
    throw RunError(fault.error);
  }
  // Only open, tail and cut refuse a file that is not plain; reads and writes through an already
  // open handle do not.
  const bool reachesFile = op == FileOp::Open || op == FileOp::Tail || op == FileOp::Cut;
  if (reachesFile && notPlain.count(path) != 0) throw RunError::notAPlainFile(path, path + ": not a plain file");
}

std::unique_ptr<File> FakeFileSystem::open(const std::string& path, OpenMode mode) {
  check(FileOp::Open, path);
  // Checked after check(), so an injected fault takes precedence over a missing folder.
  const bool folderExists = folders.count(folderOf(path)) != 0;
  if (!folderExists) throw RunError(err::kPathNotFound);
  if (mode == OpenMode::Read && !exists(path)) throw RunError(err::kFileNotFound);
  if (mode != OpenMode::Read && !exists(path)) {
    // operator[] creates empty current and durable bytes, and the name stays unsynced until
    // syncFolderOf covers its folder.
    files[path];
    durable[path];
    unsyncedNames.insert(path);
  }
  // Only Write empties the file; any other writing mode keeps its bytes.
  if (mode == OpenMode::Write) files[path].clear();
  return std::make_unique<FakeFile>(*this, path);
}

void FakeFileSystem::createFolder(const std::string& path) {
  check(FileOp::CreateFolder, path);
  // insert reports false for a folder that already exists, which is refused.
  if (!folders.insert(path).second) throw RunError(err::kPathFileAccessError);
}

std::optional<std::string> FakeFileSystem::tail(const std::string& path, std::size_t count) {
  check(FileOp::Tail, path);
  if (folders.count(folderOf(path)) == 0) throw RunError(err::kPathNotFound);
  if (!exists(path)) throw RunError(err::kFileNotFound);
  // A write-only file yields no tail rather than an error.
  if (writeOnly.count(path) != 0) return std::nullopt;
  const std::string& all = files[path];
  // A count larger than the file returns the whole file.
  return all.substr(all.size() - std::min(count, all.size()));
}

bool FakeFileSystem::cutOff(const std::string& path, std::string_view bytes) {
  check(FileOp::Cut, path);
  if (folders.count(folderOf(path)) == 0) throw RunError(err::kPathNotFound);
  if (!exists(path)) throw RunError(err::kFileNotFound);
  if (writeOnly.count(path) != 0) throw RunError(err::kPermissionDenied);
  std::string& all = files[path];
  // Nothing changes when the file does not end with `bytes`.
  if (all.size() < bytes.size() || all.compare(all.size() - bytes.size(), bytes.size(), bytes) != 0) return false;
  all.resize(all.size() - bytes.size());
  // The cut stands from here on; whether it reaches the disk is up to the sync.
  check(FileOp::Sync, path);
  synced[path] = all.size();
  durable[path] = all;
  return true;
}

void FakeFileSystem::syncFolderOf(const std::string& path) {
  const std::string folder = folderOf(path);
  check(FileOp::SyncFolder, folder);
  if (folders.count(folder) == 0) throw RunError(err::kPathNotFound);
  for (auto it = unsyncedNames.begin(); it != unsyncedNames.end();) {
    // erase returns the next element, so erasing while walking the set is valid.
    it = folderOf(*it) == folder ? unsyncedNames.erase(it) : std::next(it);
  }
}

}  // namespace answerbook::testing
