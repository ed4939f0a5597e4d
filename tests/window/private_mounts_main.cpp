#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <cstring>

#include "window/private_mounts.h"

namespace answerbook::testing {
namespace {

std::string privateMounts;  // see whyNoPrivateMounts()

// A mount namespace of the process's own, whose mounts never propagate to the
// machine's and go with the process. It must be made while the process has
// one thread only, before Qt starts any.
std::string enterPrivateMountNamespace() {
  if (::geteuid() != 0) return "mounting a file system needs root";
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  }
  return {};
}

}  // namespace

const std::string& whyNoPrivateMounts() { return privateMounts; }

}  // namespace answerbook::testing

int main(int argc, char** argv) {
  answerbook::testing::privateMounts = answerbook::testing::enterPrivateMountNamespace();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
