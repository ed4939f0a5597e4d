#include "win32/announcer.h"

#include <oleauto.h>

namespace answerbook {
namespace {

// NotificationKind_ActionCompleted and NotificationProcessing_ImportantMostRecent:
// a click finished, and its words replace those of the click before.
constexpr int kActionCompleted = 2;
constexpr int kImportantMostRecent = 1;

template <typename Function>
Function lookUp(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace

bool Announcer::available() {
  if (lookedUp_) return raise_ != nullptr && hostProvider_ != nullptr;
  lookedUp_ = true;
  // From the system's own folder only: a file of that name beside the
  // program is never loaded. It stays loaded to the end of the process, as
  // UI Automation's own threads may use it until then.
  const HMODULE module = ::LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return false;
  hostProvider_ = lookUp<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
  raise_ = lookUp<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
  return raise_ != nullptr && hostProvider_ != nullptr;
}

void Announcer::say(HWND source, std::wstring_view words) {
  if (words.empty()) return;
  lastWords_.assign(words);
  if (!available()) return;
  IUnknown* provider = nullptr;
  if (FAILED(hostProvider_(source, &provider)) || provider == nullptr) return;
  const BSTR text = ::SysAllocStringLen(words.data(), static_cast<UINT>(words.size()));
  const BSTR activity = ::SysAllocString(L"answerbook.click");
  if (text != nullptr && activity != nullptr) raise_(provider, kActionCompleted, kImportantMostRecent, text, activity);
  ::SysFreeString(activity);
  ::SysFreeString(text);
  provider->Release();
}

}  // namespace answerbook
