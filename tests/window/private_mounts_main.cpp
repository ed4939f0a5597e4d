#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window/private_mounts.h"

namespace answerbook::testing {
namespace {

std::string privateMounts;  // see whyNoPrivateMounts()

// In a chroot whose folder is not a mount point of its own, "/" is a folder
// inside a mount above it, and only a mount point's propagation can be set:
// the process steps out of the chroot to the root of its mount namespace,
// makes every mount there private, and steps back in. This changes nothing
// outside the process's own namespace.
std::string makePrivateFromOutsideTheChroot() {
  const int chrootFolder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (chrootFolder < 0) return std::string("cannot open the root folder: ") + std::strerror(errno);
  char stepOut[] = "/tmp/answerbook-mounts-XXXXXX";
  std::string why;
  if (::mkdtemp(stepOut) == nullptr) {
    why = std::string("cannot make a folder to step out of the chroot: ") + std::strerror(errno);
  } else {
    // chroot() into a folder below the working folder leaves the working
    // folder outside the new root, from where ".." climbs to the namespace's.
    if (::chdir("/") != 0 || ::chroot(stepOut) != 0) {
      why = std::string("cannot step out of the chroot: ") + std::strerror(errno);
    } else {
      for (int i = 0; i < 256; ++i) (void)::chdir("..");
      if (::chroot(".") != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("cannot make the mounts private outside the chroot: ") + std::strerror(errno);
      }
      // Back into the chroot, whatever happened.
      if (::fchdir(chrootFolder) != 0 || ::chroot(".") != 0 || ::chdir("/") != 0) {
        std::fprintf(stderr, "mount_tests: cannot step back into the chroot: %s\n", std::strerror(errno));
        std::_Exit(1);
      }
    }
    ::rmdir(stepOut);
  }
  ::close(chrootFolder);
  return why;
}

// A mount namespace of the process's own, whose mounts never propagate to the
// machine's and go with the process. It must be made while the process has
// one thread only, before Qt starts any.
std::string enterPrivateMountNamespace() {
  if (::geteuid() != 0) return "mounting a file system needs root";
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) return {};
  // "/" is no mount point: a chroot.
  if (errno == EINVAL) return makePrivateFromOutsideTheChroot();
  return std::string("cannot make the mounts private: ") + std::strerror(errno);
}

}  // namespace

const std::string& whyNoPrivateMounts() { return privateMounts; }

}  // namespace answerbook::testing

int main(int argc, char** argv) {
  answerbook::testing::privateMounts = answerbook::testing::enterPrivateMountNamespace();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Qt wants a runtime folder of the user's own and warns when there is none,
  // as under CI or su: the tests get one that goes with them.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
