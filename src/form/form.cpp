#include "form/form.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "form/error_trap.h"
#include "platform/program_end.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

// How a step stopped when it did not run to its end.
struct Failure {
  bool programEnd = false;  // it ended the program: no error
  bool runError = false;    // a RunError, as opposed to a failure numbered here
  std::optional<RunError> error;
};

template <typename Step>
std::optional<Failure> attempt(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const ProgramEnd&) {
    return Failure{true, false, std::nullopt};
  } catch (const RunError& error) {
    return Failure{false, true, error};
  } catch (const std::bad_alloc&) {
    return Failure{false, false, RunError(err::kOutOfMemory)};
  } catch (const std::exception& unexpected) {
    return Failure{false, false, RunError(err::kUnexpected, unexpected.what())};
  }
}

}  // namespace

Form::Form(const Platform& platform, const Controls& controls)
    : platform(platform), controls(controls), slots(platform.files) {}

EventReport Form::handle(const Wiring& event) {
  if (ended_ || event.handler == nullptr) return {};
  // A timer tick may come while a message box of a click is open, inside
  // that click: it has a report of its own and leaves the click's as it was.
  const EventReport outer = std::exchange(report, EventReport{});
  std::optional<Failure> failure = attempt([&] {
    if (event.onError == OnError::Trapped) {
      runTrapped(platform.dialogs, slots, [&] { event.handler(*this); });
    } else {
      event.handler(*this);
    }
  });
  if (failure) {
    // No file stays open after a failure, whatever comes next.
    slots.abandonAll();
    if (event.onError == OnError::Message && failure->runError) {
      const RunError error = *failure->error;
      failure = attempt([&] { platform.dialogs.messageBox(generalErrorMessage(error)); });
    }
  }
  if (failure) {
    if (!failure->programEnd) platform.dialogs.errorBox(*failure->error);
    finish();
  }
  return std::exchange(report, outer);
}

void Form::close() {
  if (!ended_) finish();
}

void Form::finish() {
  ended_ = true;
  slots.abandonAll();
  platform.desktop.endProcess();
}

}  // namespace answerbook
