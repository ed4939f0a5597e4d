#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace answerbook::testing {

// A fresh folder in the temporary folder for one test, removed with all it
// holds when the test is done with it. A test whose files tell why it failed
// may ask to keep them then: it says where they are.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& what) {
#ifdef _WIN32
    // No mkdtemp: a name of the process and a counter, made only when new.
    static int made = 0;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() /
              ("answerbook-" + what + "-" + std::to_string(::_getpid()) + "-" + std::to_string(++made));
      if (std::filesystem::create_directory(path_)) break;
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / ("answerbook-" + what + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
#endif
  }
  ~ScratchFolder() {
    if (keepOnFailure_ && ::testing::Test::HasFailure()) {
      std::cout << "the test's files are kept in " << path_ << "\n";
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void keepOnFailure() { keepOnFailure_ = true; }

 private:
  std::filesystem::path path_;
  bool keepOnFailure_ = false;
};

}  // namespace answerbook::testing
