#pragma once

#include <string>
#include <string_view>

#include "win32/win32_api.h"

namespace answerbook {

// Tells a screen reader, in a few words, what a button has just changed:
// UI Automation's notification event, raised on the button the student
// pressed, which Narrator, NVDA and JAWS read out wherever the focus is.
// Windows has it from Windows 10 1709 on; it is looked up at the first
// announcement (loading UI Automation at the start would hold up the first
// input box), and where it is missing (older Windows, Wine) nothing is said.
class Announcer {
 public:
  Announcer() = default;
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  // An empty text says nothing.
  void say(HWND source, std::wstring_view words);

  // Whether this Windows has the event at all.
  bool available();
  // What was said last, whether or not anyone could hear it.
  const std::wstring& lastWords() const { return lastWords_; }

 private:
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

  bool lookedUp_ = false;
  HostProviderFromHwnd hostProvider_ = nullptr;
  RaiseNotificationEvent raise_ = nullptr;
  std::wstring lastWords_;
};

}  // namespace answerbook
