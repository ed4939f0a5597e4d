/*
 * Implements RunBuilder, which stores one factory per swapped part, and FakeRun, which calls each
 * factory once in its constructor and falls back to the fakes in `world` for any part without one.
 * The form is built last on those parts and handed to the attach_ callback when there is one. The
 * callback is given null before the form goes away on restart and on destruction.
 */
#include "support/run_builder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/random.h"

namespace answerbook::testing {

RunBuilder& RunBuilder::standardRandom() {
  // A factory rather than an instance, so each FakeRun built from this builder gets a random
  // source of its own.
  random_ = [] { return std::make_unique<StandardRandom>(); };
  return *this;
}

RunBuilder& RunBuilder::controls(const Controls& controls) {
  controls_.emplace(controls);
  return *this;
}

// `world` is declared before these members, so world.controls() is ready when controls_ is
// initialised.
FakeRun::FakeRun(const RunBuilder& parts)
    : files_(parts.files_ ? parts.files_() : nullptr),
      hostPath_(parts.hostPath_),
      clock_(parts.clock_ ? parts.clock_() : nullptr),
      random_(parts.random_ ? parts.random_() : nullptr),
      desktop_(parts.desktop_ ? parts.desktop_() : nullptr),
      drafts_(parts.drafts_ ? parts.drafts_() : nullptr),
      controls_(parts.controls_ ? *parts.controls_ : world.controls()),
      attach_(parts.attach_) {
  start();
}

FakeRun::~FakeRun() {
  // attach_ is told there is no form before the form is destroyed.
  if (attach_) attach_(nullptr);
}

void FakeRun::start() {
  form = std::make_unique<Form>(platform(), controls_);
  if (attach_) attach_(form.get());
}

void FakeRun::restart() {
  // Detached before the reset, so attach_ never holds a destroyed form.
  if (attach_) attach_(nullptr);
  form.reset();
  start();
}

Platform FakeRun::platform() {
  // Each part made from a factory is used where present, else the fake from `world`; the dialogs
  // are always the fake ones.
  return Platform{world.dialogs, files_ ? *files_ : world.files, clock_ ? *clock_ : world.clock,
                  random_ ? *random_ : world.random, desktop_ ? *desktop_ : world.desktop,
                  drafts_ ? *drafts_ : world.drafts};
}

void FakeRun::load(std::initializer_list<std::optional<std::string>> answers) {
  // Queued before the load handler runs, so its input boxes take the answers in order.
  for (const auto& a : answers) world.dialogs.answer(a);
  form->handle(wiringOf(Event::Load));
}

void FakeRun::script(std::initializer_list<std::string> lines, long long index) {
  long long i = 1;
  for (const std::string& line : lines) state().scriptLines.set(i++, line);
  // Clears every later index up to kLastIndex, so no line of the earlier script remains.
  for (; i <= ScriptLines::kLastIndex; ++i) state().scriptLines.set(i, "");
  state().scriptIndex = index;
}

std::string FakeRun::file(const std::string& path) const {
  if (!hostPath_) return world.files.content(path);
  // Opened in binary so the bytes come back with no newline translation.
  std::ifstream in(hostPath_(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string FakeRun::hostPath(const std::string& programPath) const {
  if (!hostPath_) throw std::logic_error("a run on fake files has no host paths");
  return hostPath_(programPath);
}

}  // namespace answerbook::testing
