#include "win32/win32_dialogs.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/run_error.h"
#include "win32/typed_text_box.h"
#include "win32/wide_text.h"

namespace answerbook {
namespace {

// A dialog template in memory: the header, then each control, every one
// starting on a four-byte boundary. Sizes are in dialog units, which grow
// with the dialog's font and the monitor's dpi.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height, std::wstring_view title) {
    dword(style | DS_SHELLFONT);
    dword(0);                  // extended style
    words_.push_back(0);       // the number of controls, counted below
    for (short v : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(v));
    words_.push_back(0);       // no menu
    words_.push_back(0);       // the dialog class
    text(title);
    words_.push_back(8);       // the font's size in points: the system's dialog font
    text(L"MS Shell Dlg");
  }

  // `kind` is a predefined class: 0x80 button, 0x81 edit, 0x82 static.
  void add(DWORD style, short x, short y, short width, short height, WORD id, WORD kind, std::wstring_view caption) {
    if (words_.size() % 2 != 0) words_.push_back(0);
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short v : {x, y, width, height}) words_.push_back(static_cast<WORD>(v));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(kind);
    text(caption);
    words_.push_back(0);  // no creation data
    ++words_[4];
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void dword(DWORD v) {
    words_.push_back(LOWORD(v));
    words_.push_back(HIWORD(v));
  }
  void text(std::wstring_view s) {
    words_.insert(words_.end(), s.begin(), s.end());
    words_.push_back(0);
  }

  std::vector<WORD> words_;  // a vector's memory is aligned for DWORDs
};

constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;

struct InputBox {
  std::wstring prompt;
  std::wstring answer;
};

INT_PTR CALLBACK inputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<InputBox*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<InputBox*>(lParam);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ::SetDlgItemTextW(dialog, Win32Dialogs::kPromptId, box->prompt.c_str());
      const HWND field = ::GetDlgItem(dialog, Win32Dialogs::kFieldId);
      ::SendMessageW(field, EM_SETLIMITTEXT, 0, 0);  // no maximum length
      // One line, so that no answer can split a line of the record files'
      // header, and shown as it will be recorded.
      convertArrivingText(field);
      ::SetFocus(field);
      // In front and active when it appears, where no window of the
      // program is yet.
      ::SetForegroundWindow(dialog);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const HWND field = ::GetDlgItem(dialog, Win32Dialogs::kFieldId);
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
        box->answer = shownAsOneLine(text);
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

HWND Win32Dialogs::owner() const {
  return owner_ != nullptr && ::IsWindowVisible(owner_) ? owner_ : nullptr;
}

std::string Win32Dialogs::inputBox(const std::string& prompt) {
  DialogTemplate form(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 79, kTitle);
  // The prompt comes just before the field, which screen readers then name by it.
  form.add(SS_LEFT | SS_NOPREFIX, 7, 7, 206, 26, kPromptId, kStatic, L"");
  form.add(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 37, 206, 14, kFieldId, kEdit, L"");
  form.add(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 106, 58, 50, 14, IDOK, kButton, L"OK");
  form.add(BS_PUSHBUTTON | WS_TABSTOP, 163, 58, 50, 14, IDCANCEL, kButton, L"Cancel");
  InputBox box{toWide(prompt), {}};
  const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), form.get(), owner(), inputBoxProc,
                                                   reinterpret_cast<LPARAM>(&box));
  return result == IDOK ? fromWide(box.answer) : std::string();
}

void Win32Dialogs::messageBox(const std::string& text) {
  ::MessageBoxW(owner(), toWide(text).c_str(), kTitle, MB_OK | MB_SETFOREGROUND);
}

void Win32Dialogs::errorBox(const RunError& error) {
  const std::string text = "Error " + std::to_string(error.number()) + ": " + errorDescription(error.number()) +
                           "\r\n\r\nThe program will now end.";
  ::MessageBoxW(owner(), toWide(text).c_str(), kTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace answerbook
