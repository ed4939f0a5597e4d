#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/controls.h"
#include "ui/control_table.h"
#include "win32/announcer.h"
#include "win32/win32_api.h"

namespace answerbook {

class EditTextBox;
class Form;
class PictureBoxWindow;

// The one window of the program, "Form1", as a native Windows window: it
// builds the standard controls of the control table (buttons, edit boxes,
// labels, the list box) and its own picture boxes, lays them out in the
// pixels of its monitor's dpi, hands the controls that operations use to the
// form, and forwards to the form the clicks of the buttons the table wires,
// the student's changes to the boxes it wires, the timers' ticks and its
// close box; the end of the desktop session ends the form without a handler. It is created hidden; show() shows it
// once the load is over.
class MainWindow {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The controls that the program's operations read and change.
  Controls controls();

  // From now on events go to `form`.
  void attach(Form* form);

  // Shows the window, active, with the focus in the question box.
  void show();

  HWND handle() const { return window_; }
  // A control by its name ("txt_question", "txt_parameter(2)"), or nullptr.
  HWND control(std::string_view name) const;
  UINT dpi() const { return dpi_; }
  const Announcer& announcer() const { return announcer_; }

 private:
  class TimerAdapter;

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void buildControls();
  HWND createControl(std::size_t row);
  // Places, sizes and fonts at the window's dpi.
  void layOut();
  void handleClick(std::size_t row);
  void handleChange(std::size_t row);
  // The large box of a row whose changes the table wires, or nullptr.
  EditTextBox* largeBox(std::size_t row) const;
  void moveFocus(HWND to);

  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::array<HWND, kControls.size()> controls_{};
  HFONT controlFont_ = nullptr;
  HFONT boxFont_ = nullptr;
  std::unique_ptr<EditTextBox> question_;
  std::unique_ptr<EditTextBox> answer_;
  std::unique_ptr<PictureBoxWindow> picture1_;
  std::unique_ptr<PictureBoxWindow> picture2_;
  std::unique_ptr<TimerAdapter> timer_;
  std::unique_ptr<TimerAdapter> draftTimer_;
  Announcer announcer_;
  Form* form_ = nullptr;
  HWND lastFocus_ = nullptr;  // the control that had the focus when the window was last active
  // The system asked whether the session may end: a close from now on is
  // the session's, not the student's.
  bool sessionEnding_ = false;
};

}  // namespace answerbook
