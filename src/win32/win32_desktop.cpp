#include "win32/win32_desktop.h"

#include <cstring>

#include "win32/dib.h"

namespace answerbook {
namespace {

// Another program may hold the clipboard for a moment.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    ::Sleep(10);
  }
  return false;
}

}  // namespace

void Win32Desktop::putClipboardPicture(const Picture& picture) {
  if (!openClipboard(window_)) return;
  // The clipboard then holds this picture and nothing else, an empty
  // picture nothing at all: what was copied before is no picture of box 1.
  ::EmptyClipboard();
  const std::vector<std::byte> dib = packedDibOf(picture);
  if (!dib.empty()) {
    if (const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, dib.size())) {
      void* bytes = ::GlobalLock(memory);
      if (bytes != nullptr) std::memcpy(bytes, dib.data(), dib.size());
      ::GlobalUnlock(memory);
      if (bytes == nullptr || ::SetClipboardData(CF_DIB, memory) == nullptr) ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
}

Picture Win32Desktop::clipboardPicture() {
  Picture picture;
  if (!::IsClipboardFormatAvailable(CF_DIB) || !openClipboard(window_)) return picture;
  if (const HANDLE memory = ::GetClipboardData(CF_DIB)) {
    if (const void* bytes = ::GlobalLock(memory)) {
      picture = pictureOfPackedDib(bytes, ::GlobalSize(memory));
      ::GlobalUnlock(memory);
    }
  }
  ::CloseClipboard();
  return picture;
}

void Win32Desktop::beep() { ::MessageBeep(MB_OK); }

void Win32Desktop::endProcess() {
  if (window_ != nullptr) ::ShowWindow(window_, SW_HIDE);
  ::PostQuitMessage(0);
}

}  // namespace answerbook
