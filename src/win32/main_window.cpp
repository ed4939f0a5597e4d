#include "win32/main_window.h"

#include <stdexcept>
#include <string>

#include "form/form.h"
#include "ui/announcements.h"
#include "ui/twips.h"
#include "win32/button_keys.h"
#include "win32/control_ids.h"
#include "win32/dpi.h"
#include "win32/edit_text_box.h"
#include "win32/picture_box_window.h"
#include "win32/typed_text_box.h"
#include "win32/wide_text.h"

namespace answerbook {

// A timer of the control table's: the circle timer, or the draft timer,
// which ticks once (TimerLayout::oneShot).
class MainWindow::TimerAdapter : public Timer {
 public:
  TimerAdapter(HWND window, UINT_PTR id, const TimerLayout& layout) : window_(window), id_(id), layout_(layout) {}
  void setEnabled(bool enabled) override {
    // Enabling a running timer leaves it running: there is only ever one.
    if (enabled && !running_) running_ = ::SetTimer(window_, id_, static_cast<UINT>(layout_.intervalMs), nullptr) != 0;
    if (!enabled && running_) {
      ::KillTimer(window_, id_);
      running_ = false;
    }
  }
  bool enabled() const override { return running_; }

  // Its WM_TIMER: a one-shot timer is off by the time its tick is handled.
  const Wiring& tick() {
    if (layout_.oneShot) setEnabled(false);
    return layout_.tick;
  }

  static constexpr UINT_PTR kCircleTimerId = 1;
  static constexpr UINT_PTR kDraftTimerId = 2;

 private:
  HWND window_;
  UINT_PTR id_;
  const TimerLayout& layout_;
  bool running_ = false;
};

namespace {

constexpr wchar_t kClassName[] = L"answerbook main window";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

std::wstring wide(std::string_view text) { return toWide(text); }

// Screen readers name an edit box or a list box by the label made before
// it; one with a name of its own gets a hidden label of that name.
bool namedByLabel(const ControlLayout& row) {
  return row.kind == ControlKind::TextBox || row.kind == ControlKind::MultiLineTextBox ||
         row.kind == ControlKind::ListBox;
}

// A label that labels another control is made just before it, wherever it
// stands in the table: screen readers name an edit box by the label made
// before it.
bool madeWithItsControl(const ControlLayout& row) {
  return row.kind == ControlKind::Label && !row.accessibility.labels.empty();
}

HWND createLabel(HWND parent, const ControlLayout& row, int id) {
  // Labels tall enough for two lines wrap their caption; the one-line
  // labels keep theirs whole.
  const DWORD wrap = row.height >= 2 * kOneLineLabelTwips ? SS_LEFT : SS_LEFTNOWORDWRAP;
  return ::CreateWindowExW(0, L"STATIC", wide(row.caption).c_str(), WS_CHILD | WS_VISIBLE | wrap | SS_NOPREFIX, 0, 0, 0,
                           0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                           nullptr);
}

void createNameLabel(HWND parent, std::string_view name) {
  ::CreateWindowExW(0, L"STATIC", wide(name).c_str(), WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, parent, nullptr,
                    ::GetModuleHandleW(nullptr), nullptr);
}

RECT rectOf(HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

MainWindow::MainWindow() {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &MainWindow::windowProc;
  c.hInstance = ::GetModuleHandleW(nullptr);
  // The program's icon, where its resources have one.
  c.hIcon = ::LoadIconW(c.hInstance, MAKEINTRESOURCEW(1));
  c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = kClassName;
  ::RegisterClassExW(&c);  // fails harmlessly for a second window

  // The system chooses where it first appears; its size follows from its
  // monitor's dpi once it has one.
  window_ = ::CreateWindowExW(kExStyle, kClassName, wide(kWindowCaption).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, c.hInstance, this);
  dpi_ = dpiOf(window_);
  const SIZE size = windowSizeFor({twipsToPixels(kClientWidthTwips, dpi_), twipsToPixels(kClientHeightTwips, dpi_)},
                                  kStyle, kExStyle, dpi_);
  ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  buildControls();
  question_ = std::make_unique<EditTextBox>(control("txt_question"));
  answer_ = std::make_unique<EditTextBox>(control("txt_answer"));
  timer_ = std::make_unique<TimerAdapter>(window_, TimerAdapter::kCircleTimerId, kTimer);
  draftTimer_ = std::make_unique<TimerAdapter>(window_, TimerAdapter::kDraftTimerId, kDraftTimer);
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].change.handler != nullptr && largeBox(row) == nullptr) {
      throw std::logic_error("no change event for " + std::string(kControls[row].name));
    }
  }
  layOut();
}

MainWindow::~MainWindow() {
  if (::IsWindow(window_)) ::DestroyWindow(window_);
  picture1_.reset();
  picture2_.reset();
  ::DeleteObject(controlFont_);
  ::DeleteObject(boxFont_);
}

void MainWindow::buildControls() {
  // In the table's order, which is the tab order: Tab walks the controls in
  // the order they were made.
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    const ControlLayout& layout = kControls[row];
    if (madeWithItsControl(layout)) continue;
    if (const ControlLayout* label = labelOf(layout)) {
      const auto labelRow = static_cast<std::size_t>(label - kControls.data());
      controls_[labelRow] = createLabel(window_, *label, controlIdOf(labelRow));
    } else if (namedByLabel(layout) && !layout.accessibility.name.empty()) {
      createNameLabel(window_, layout.accessibility.name);
    }
    controls_[row] = createControl(row);
  }
}

HWND MainWindow::createControl(std::size_t row) {
  const ControlLayout& layout = kControls[row];
  const int id = controlIdOf(row);
  const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Each control a group of its own: the arrow keys never move the focus.
  const DWORD focusable = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
  HWND control = nullptr;
  switch (layout.kind) {
    case ControlKind::Button:
      control = ::CreateWindowExW(0, L"BUTTON", wide(layout.caption).c_str(), focusable | BS_PUSHBUTTON | BS_MULTILINE,
                                  0, 0, 0, 0, window_, menu, instance, nullptr);
      pressWithEnter(control);
      break;
    case ControlKind::MultiLineTextBox:
      control = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", wide(layout.caption).c_str(),
                                  focusable | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0, 0, 0,
                                  window_, menu, instance, nullptr);
      ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no maximum length
      convertArrivingText(control);
      break;
    case ControlKind::TextBox:
      control = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", wide(layout.caption).c_str(), focusable | ES_AUTOHSCROLL,
                                  0, 0, 0, 0, window_, menu, instance, nullptr);
      ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
      convertArrivingText(control);
      break;
    case ControlKind::Label:
      control = createLabel(window_, layout, id);
      break;
    case ControlKind::PictureBox: {
      auto box = std::make_unique<PictureBoxWindow>(window_, id, wide(accessibleNameOf(layout)));
      control = box->handle();
      (layout.name == "Picture1" ? picture1_ : picture2_) = std::move(box);
      break;
    }
    case ControlKind::ListBox:
      control = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", focusable | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0,
                                  0, 0, window_, menu, instance, nullptr);
      break;
  }
  return control;
}

void MainWindow::layOut() {
  const HFONT controlFont = createFont(kControlFontFamily, kControlFontPoints, dpi_);
  const HFONT boxFont = createFont(kTextBoxFontFamily, kTextBoxFontPoints, dpi_);
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    const ControlLayout& layout = kControls[row];
    const PixelRect r = twipsToPixels(layout.left, layout.top, layout.width, layout.height, dpi_, dpi_);
    ::SetWindowPos(controls_[row], nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    const bool large = layout.kind == ControlKind::MultiLineTextBox;
    ::SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(large ? boxFont : controlFont), TRUE);
  }
  if (controlFont_ != nullptr) ::DeleteObject(controlFont_);
  if (boxFont_ != nullptr) ::DeleteObject(boxFont_);
  controlFont_ = controlFont;
  boxFont_ = boxFont;

  // A label lies above the control it labels, having been made before it;
  // where it overlaps a box or a button ("# sentences previous" reaches into
  // its box), it leaves that part to the control, for drawing and for clicks.
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].kind != ControlKind::Label) continue;
    const RECT label = rectOf(controls_[row]);
    HRGN shape = ::CreateRectRgn(0, 0, label.right - label.left, label.bottom - label.top);
    bool cut = false;
    for (std::size_t other = 0; other < kControls.size(); ++other) {
      if (kControls[other].kind == ControlKind::Label) continue;
      RECT overlap;
      const RECT control = rectOf(controls_[other]);
      if (!::IntersectRect(&overlap, &label, &control)) continue;
      ::OffsetRect(&overlap, -label.left, -label.top);
      const HRGN part = ::CreateRectRgnIndirect(&overlap);
      ::CombineRgn(shape, shape, part, RGN_DIFF);
      ::DeleteObject(part);
      cut = true;
    }
    if (!cut) {
      ::DeleteObject(shape);
      shape = nullptr;
    }
    ::SetWindowRgn(controls_[row], shape, TRUE);  // the window owns the region now
  }
}

Controls MainWindow::controls() {
  return Controls{*question_, *answer_, *picture1_, *picture2_, *timer_, *draftTimer_};
}

void MainWindow::attach(Form* form) { form_ = form; }

void MainWindow::show() {
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  // Active from the start, also where no window manager gives it the focus:
  // its controls then have the focus that screen readers follow.
  ::SetForegroundWindow(window_);
  moveFocus(control("txt_question"));
}

HWND MainWindow::control(std::string_view name) const {
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].name == name) return controls_[row];
  }
  return nullptr;
}

void MainWindow::handleClick(std::size_t row) {
  if (form_ == nullptr) return;
  const EventReport report = form_->handle(kControls[row].click);
  if (form_->ended()) return;
  announcer_.say(controls_[row], wide(announcementOf(report)));
}

EditTextBox* MainWindow::largeBox(std::size_t row) const {
  const std::string_view name = kControls[row].name;
  return name == "txt_answer" ? answer_.get() : name == "txt_question" ? question_.get() : nullptr;
}

// The student's changes to a large box; the operations' own do not count.
void MainWindow::handleChange(std::size_t row) {
  const Wiring& change = kControls[row].change;
  if (form_ == nullptr || change.handler == nullptr) return;
  const EditTextBox* box = largeBox(row);
  if (box == nullptr || box->setting()) return;
  form_->handle(change);
}

void MainWindow::moveFocus(HWND to) {
  if (to == nullptr) return;
  ::SetFocus(to);
  lastFocus_ = to;
  // Tabbing into a small box selects its text, as in a dialog; the large
  // boxes keep their caret, so that a key typed does not replace an answer.
  wchar_t kind[16] = {};
  ::GetClassNameW(to, kind, 16);
  if (::lstrcmpiW(kind, L"EDIT") == 0 && (::GetWindowLongW(to, GWL_STYLE) & ES_MULTILINE) == 0) {
    ::SendMessageW(to, EM_SETSEL, 0, -1);
  }
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Enter and Escape outside a button send IDOK and IDCANCEL: the window
      // has no default button and no cancel button.
      const int id = LOWORD(wParam);
      if (id < kFirstControlId || id >= controlIdOf(kControls.size())) return 0;
      const auto row = static_cast<std::size_t>(id - kFirstControlId);
      if (HIWORD(wParam) == BN_CLICKED && kControls[row].kind == ControlKind::Button) handleClick(row);
      if (HIWORD(wParam) == EN_CHANGE && kControls[row].kind == ControlKind::MultiLineTextBox) handleChange(row);
      return 0;
    }
    case WM_TIMER:
      if (form_ == nullptr) return 0;
      if (wParam == TimerAdapter::kCircleTimerId) form_->handle(timer_->tick());
      if (wParam == TimerAdapter::kDraftTimerId) form_->handle(draftTimer_->tick());
      return 0;
    case WM_NEXTDLGCTL: {
      // Tab and Shift+Tab from a control that hands them to its window, as
      // the multi-line boxes do.
      const HWND to = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                          : ::GetNextDlgTabItem(window_, ::GetFocus(), wParam != 0);
      moveFocus(to);
      return 0;
    }
    case WM_ACTIVATE:
      // The control that had the focus gets it back when the window is
      // active again, after a message box too.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && ::IsWindow(lastFocus_)) {
        ::SetFocus(lastFocus_);
      }
      return 0;
    case WM_SETFOCUS:
      if (lastFocus_ != nullptr && ::IsWindow(lastFocus_)) ::SetFocus(lastFocus_);
      return 0;
    case WM_CLOSE:
      // The student's close box ends the program as "quit program" does;
      // not in the middle of a click that shows a box, which keeps the
      // window disabled until the student has closed it. At the end of the
      // session the close is the system's: the answer being typed stays
      // kept for the next start.
      if (form_ == nullptr) return 0;
      if (sessionEnding_) {
        form_->close();
      } else if (::IsWindowEnabled(window_)) {
        form_->handle(kClose);
      }
      return 0;
    case WM_QUERYENDSESSION:
      // The program never stands in the way of a shutdown or a log-off;
      // until the session really ends, a close is still the student's.
      sessionEnding_ = true;
      return TRUE;
    case WM_ENDSESSION:
      // The process may be ended as soon as this returns: the form ends
      // now, without a handler, so that the draft stays.
      sessionEnding_ = wParam != FALSE;
      if (sessionEnding_ && form_ != nullptr) form_->close();
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      layOut();
      return 0;
    }
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace answerbook
