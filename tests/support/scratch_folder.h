#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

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
    std::string pattern = (std::filesystem::temp_directory_path() / ("answerbook-" + what + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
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
