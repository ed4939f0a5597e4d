/*
 * Implements the program's own picture-box window, tying each window to its object through a
 * window property that the shared window procedure reads on every message. Circles go into a
 * lasting white bitmap, selected into its own memory DC and kept at the client area's size by
 * fitDrawings. A paint composes, in an off-screen buffer, white, then the stored picture, then the
 * drawings ANDed on top, then the focus frame, and copies the result to the screen. circle() and
 * setPicture() only change that state and invalidate, so the screen changes at the next WM_PAINT.
 * Removing the property on WM_NCDESTROY sends later messages to DefWindowProcW and makes of() give
 * nullptr.
 */
#include "win32/picture_box_window.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "ui/picture_description.h"
#include "win32/dib.h"
#include "win32/picture_accessible.h"
#include "win32/wide_text.h"

namespace answerbook {
namespace {

constexpr wchar_t kClassName[] = L"answerbook picture box";

void registerClass(WNDPROC proc) {
  // The static local runs the registration once per process, with the procedure passed first. A
  // failed registration is remembered and not tried again.
  static const bool registered = [proc] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // The whole box is repainted on any change of width or height.
    c.style = CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = proc;
    c.hInstance = ::GetModuleHandleW(nullptr);
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = kClassName;
    return ::RegisterClassExW(&c) != 0;
  }();
  (void)registered;
}

constexpr wchar_t kBoxProperty[] = L"answerbook.picture-box";

SIZE clientSizeOf(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The fill counts four bytes per pixel, and every byte set to 0xFF makes each pixel white; for 200
// by 100 pixels that is 80,000 bytes.
HBITMAP whiteBitmap(HDC dc, SIZE size) {
  const BITMAPINFO info = topDownBitmapInfo(size.cx, size.cy);
  void* pixels = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap != nullptr) std::memset(pixels, 0xFF, static_cast<std::size_t>(size.cx) * size.cy * 4);
  return bitmap;
}

}  // namespace

// The window starts at 0 by 0 pixels and gets its size from its parent; until then fitDrawings
// makes no bitmap. The id travels in the HMENU argument, as a child window's id does.
PictureBoxWindow::PictureBoxWindow(HWND parent, int id, std::wstring name) : name_(std::move(name)) {
  registerClass(&PictureBoxWindow::windowProc);
  drawings_ = ::CreateCompatibleDC(nullptr);
  window_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 0, 0,
                              0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                              nullptr);
  // Until here its messages went to the default handling.
  ::SetPropW(window_, kBoxProperty, this);
}

PictureBoxWindow::~PictureBoxWindow() {
  // After WM_NCDESTROY the property is already gone. The DC's first bitmap goes back in before the
  // drawings bitmap is deleted, as GDI does not delete a bitmap still selected into a DC.
  if (::IsWindow(window_)) ::RemovePropW(window_, kBoxProperty);
  if (drawingsOld_ != nullptr) ::SelectObject(drawings_, drawingsOld_);
  if (drawingsBitmap_ != nullptr) ::DeleteObject(drawingsBitmap_);
  ::DeleteDC(drawings_);
}

// A scale of 0 or less means one unit per pixel in circle().
void PictureBoxWindow::setScaleHeight(double units) { scaleHeight_ = units; }

void PictureBoxWindow::setScaleWidth(double units) { scaleWidth_ = units; }

void PictureBoxWindow::circle(double x, double y, double radius) {
  fitDrawings();
  if (drawingsBitmap_ == nullptr) return;
  // Example: a 400 by 300 client area with both scales at 1000 gives sx 0.4 and sy 0.3;
  // circle(500, 500, 500) gives r 200, centre (200, 150) and an ellipse from (0, -50) to (401,
  // 351). The +1 is there because Ellipse leaves out its right and bottom edges.
  const double sx = scaleWidth_ > 0 ? drawingsSize_.cx / scaleWidth_ : 1.0;
  const double sy = scaleHeight_ > 0 ? drawingsSize_.cy / scaleHeight_ : 1.0;
  // The radius is measured on the horizontal scale, so that 500 units reach
  // from the centre to the left and right edges; a circle stays round on the
  // screen, and the box clips the larger ones at its top and bottom.
  const double r = radius * sx;
  const double cx = x * sx;
  const double cy = y * sy;
  // The null brush leaves the inside unfilled, so the picture still shows through it after the AND
  // in paint(); both objects are put back afterwards.
  const HGDIOBJ pen = ::SelectObject(drawings_, ::GetStockObject(BLACK_PEN));
  const HGDIOBJ brush = ::SelectObject(drawings_, ::GetStockObject(NULL_BRUSH));
  ::Ellipse(drawings_, static_cast<int>(std::lround(cx - r)), static_cast<int>(std::lround(cy - r)),
            static_cast<int>(std::lround(cx + r)) + 1, static_cast<int>(std::lround(cy + r)) + 1);
  ::SelectObject(drawings_, brush);
  ::SelectObject(drawings_, pen);
  ++circles_;
  ::InvalidateRect(window_, nullptr, FALSE);
}

Picture PictureBoxWindow::picture() const { return picture_; }

// The drawings are left as they are, so earlier circles stay on top of the new picture.
void PictureBoxWindow::setPicture(const Picture& picture) {
  picture_ = picture;
  ::InvalidateRect(window_, nullptr, FALSE);
}

std::wstring PictureBoxWindow::description() const {
  return toWide(pictureBoxDescription(circles_, !picture_.empty()));
}

void PictureBoxWindow::fitDrawings() {
  // A box that was never shown has its size already: circles drawn before
  // it is shown must not be lost.
  const SIZE size = clientSizeOf(window_);
  // An unchanged or empty area keeps the present bitmap.
  if ((size.cx == drawingsSize_.cx && size.cy == drawingsSize_.cy) || size.cx <= 0 || size.cy <= 0) return;
  const HBITMAP resized = whiteBitmap(drawings_, size);
  if (resized == nullptr) return;
  // The old drawings are copied to the top-left corner at their old size. A larger box keeps them
  // at the same pixels on white, and a smaller one loses their right and bottom parts.
  const HDC dc = ::CreateCompatibleDC(drawings_);
  const HGDIOBJ old = ::SelectObject(dc, resized);
  if (drawingsBitmap_ != nullptr) {
    ::BitBlt(dc, 0, 0, drawingsSize_.cx, drawingsSize_.cy, drawings_, 0, 0, SRCCOPY);
  }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  const HGDIOBJ previous = ::SelectObject(drawings_, resized);
  // Only the first swap returns the DC's own bitmap, which the destructor puts back; later swaps
  // return the previous drawings bitmap, deleted next.
  if (drawingsOld_ == nullptr) drawingsOld_ = previous;
  if (drawingsBitmap_ != nullptr) ::DeleteObject(drawingsBitmap_);
  drawingsBitmap_ = resized;
  drawingsSize_ = size;
}

void PictureBoxWindow::paint(HDC target) const {
  const SIZE size = clientSizeOf(window_);
  if (size.cx <= 0 || size.cy <= 0) return;
  // Composed off the screen, so that a tick every 15 ms does not flicker.
  const HDC dc = ::CreateCompatibleDC(target);
  // Compatible with the target, so the final copy needs no conversion of pixel format.
  const HBITMAP buffer = ::CreateCompatibleBitmap(target, size.cx, size.cy);
  const HGDIOBJ old = ::SelectObject(dc, buffer);
  const RECT all{0, 0, size.cx, size.cy};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // Drawn at its own pixel size from the top-left corner, not stretched: a larger picture is
  // clipped and a smaller one leaves white around it.
  if (!picture_.empty()) {
    const BITMAPINFO info = topDownBitmapInfo(picture_.width, picture_.height);
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture_.width), static_cast<DWORD>(picture_.height), 0, 0, 0,
                        static_cast<UINT>(picture_.height), picture_.argb.data(), &info, DIB_RGB_COLORS);
  }
  // The drawings are white but for the black circles: AND leaves the
  // picture where nothing was drawn.
  if (drawingsBitmap_ != nullptr) ::BitBlt(dc, 0, 0, drawingsSize_.cx, drawingsSize_.cy, drawings_, 0, 0, SRCAND);
  if (::GetFocus() == window_) {
    // The focus mark lies on the screen only, inside the border: the
    // drawings and the stored picture stay as they are.
    const HBRUSH highlight = ::GetSysColorBrush(COLOR_HIGHLIGHT);
    RECT frame = all;
    // Two passes of one-pixel frames, each pass one pixel further in, make a frame two pixels
    // wide.
    for (int i = 0; i < 2; ++i) {
      ::FrameRect(dc, &frame, highlight);
      ::InflateRect(&frame, -1, -1);
    }
  }
  ::BitBlt(target, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, old);
  ::DeleteObject(buffer);
  ::DeleteDC(dc);
}

// nullptr both before the constructor sets the property and after WM_NCDESTROY removes it.
const PictureBoxWindow* PictureBoxWindow::of(HWND window) {
  return static_cast<const PictureBoxWindow*>(::GetPropW(window, kBoxProperty));
}

LRESULT CALLBACK PictureBoxWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // One procedure serves every box, and each message finds its box again through the property.
  auto* box = static_cast<PictureBoxWindow*>(::GetPropW(window, kBoxProperty));
  if (box == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return box->handle(message, wParam, lParam);
}

LRESULT PictureBoxWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(window_, &ps);
      paint(dc);
      ::EndPaint(window_, &ps);
      return 0;
    }
    // Reporting the background as erased leaves painting to WM_PAINT alone, which covers the whole
    // area.
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      fitDrawings();
      return 0;
    // Repaints so that the focus frame appears or goes away.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      ::SetFocus(window_);
      return 0;
    // Its last message: from here on windowProc and of() find no box, and the message goes on to
    // DefWindowProcW.
    case WM_NCDESTROY:
      ::RemovePropW(window_, kBoxProperty);
      break;
    case WM_GETOBJECT:
      // OBJID_CLIENT is negative, and the cast compares only the low 32 bits of lParam; other
      // objects, and a zero result, go to default handling.
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT object = pictureAccessibleResult(window_, wParam)) return object;
      }
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace answerbook
