#pragma once

#include <string>

#include "platform/controls.h"
#include "win32/win32_api.h"

namespace answerbook {

// A picture box: a window class of the program's own, drawn with GDI. A
// white area inside a sunken border, a user scale, a stored picture shown as
// its background and the circles drawn on it, in black, the default
// foreground colour. It takes the focus like any control and shows it with
// a frame in the highlight colour. Screen readers find it as a graphic named
// after its row of the control table and described by what it shows.
//
// Circles go into a lasting bitmap of the box, so that they survive repaints
// and a new circle costs the same however many came before.
class PictureBoxWindow : public PictureBox {
 public:
  // `name` is what screen readers call it.
  PictureBoxWindow(HWND parent, int id, std::wstring name);
  ~PictureBoxWindow() override;
  PictureBoxWindow(const PictureBoxWindow&) = delete;
  PictureBoxWindow& operator=(const PictureBoxWindow&) = delete;

  HWND handle() const { return window_; }
  // The box of a window, or nullptr once it is gone.
  static const PictureBoxWindow* of(HWND window);

  void setScaleHeight(double units) override;
  void setScaleWidth(double units) override;
  void circle(double x, double y, double radius) override;
  Picture picture() const override;
  void setPicture(const Picture& picture) override;

  // What the box shows, in words, for screen readers (ui/picture_description.h).
  std::wstring description() const;
  const std::wstring& name() const { return name_; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC target) const;
  // Gives the bitmap of the drawings the inner area's size, keeping what
  // was drawn.
  void fitDrawings();

  HWND window_ = nullptr;
  std::wstring name_;
  double scaleWidth_ = 0;
  double scaleHeight_ = 0;
  Picture picture_;
  HDC drawings_ = nullptr;  // white but for what was drawn, selected into its own DC
  HBITMAP drawingsBitmap_ = nullptr;
  HGDIOBJ drawingsOld_ = nullptr;
  SIZE drawingsSize_{0, 0};
  long long circles_ = 0;
};

}  // namespace answerbook
