/*
 * Checks the picture box window: circles drawn in scaled units, a picture shown beneath them, the
 * focus frame, its accessible name and description, and the clipboard and packed-DIB conversions
 * of a Picture. The fixture shows the window and sets both scales to 1000, so box coordinates are
 * thousandths of the inner area and 500,500 is its centre. pixel() reads the screen back only
 * after UpdateWindow has carried out any pending paint, so each check sees what the box painted
 * last.
 */
#include "win32/picture_box_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "win32/dib.h"
#include "win32/main_window.h"
#include "win32/win32_desktop.h"
#include "support/win32_window_events.h"

namespace answerbook {
namespace {

// A COLORREF holds red in its lowest byte, so these compare directly with what GetPixel returns.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class PictureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    box.setScaleWidth(1000);
    box.setScaleHeight(1000);
  }
  void TearDown() override { testing::pump(window.handle()); }

  // What the screen shows at a point of the box's inner area.
  COLORREF pixel(int x, int y) {
    ::UpdateWindow(handle);
    // Coordinates are in the box's client area, so 0,0 is the first pixel inside the border.
    const HDC dc = ::GetDC(handle);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(handle, dc);
    return c;
  }
  SIZE inner() const {
    RECT r{};
    ::GetClientRect(handle, &r);
    return {r.right, r.bottom};
  }

  MainWindow window;
  HWND handle = window.control("Picture1");
  PictureBox& box = window.controls().Picture1;
};

TEST_F(PictureBoxTest, DrawsOutlineCirclesThatSurviveARepaint) {
  // The circle's expected pixels below are derived from this measured size instead of from fixed
  // numbers.
  const SIZE size = inner();  // 341 by 88 inside the border at 96 dpi
  ASSERT_EQ(size.cx, 341);
  EXPECT_EQ(pixel(size.cx / 2, size.cy / 2), kWhite);
  box.circle(500, 500, 100);  // 100 units of 1000 across: 34 pixels
  // Worked through: r = lround(100 × 341 / 1000) = lround(34.1) = 34; cx = lround(170.5) = 171,
  // since lround takes a half away from zero; cy = 88 / 2 = 44.
  const int r = static_cast<int>(std::lround(100 * size.cx / 1000.0));
  const int cx = static_cast<int>(std::lround(size.cx / 2.0));
  const int cy = static_cast<int>(std::lround(size.cy / 2.0));
  EXPECT_EQ(pixel(cx + r, cy), kBlack) << "on the circle";
  EXPECT_EQ(pixel(cx, cy - r), kBlack);
  EXPECT_EQ(pixel(cx, cy), kWhite) << "an outline, not filled";
  EXPECT_EQ(pixel(cx + r + 5, cy), kWhite);
  ::InvalidateRect(handle, nullptr, TRUE);
  // InvalidateRect with erase forces a full repaint, and the circle must come back from what the
  // box keeps, not from the screen.
  EXPECT_EQ(pixel(cx + r, cy), kBlack) << "after a repaint";
  EXPECT_TRUE(box.picture().empty()) << "drawings are no part of the picture";
}

TEST_F(PictureBoxTest, ShowsItsPictureBehindTheDrawingsAndItsFocus) {
  const SIZE size = inner();
  constexpr COLORREF kRed = RGB(255, 0, 0);
  // A picture exactly the size of the inner area, every pixel 0xFFFF0000u, which the screen must
  // show as kRed.
  const Picture red{size.cx, size.cy, std::vector<std::uint32_t>(static_cast<std::size_t>(size.cx * size.cy), 0xFFFF0000u)};
  box.setPicture(red);
  EXPECT_EQ(box.picture(), red);
  EXPECT_EQ(pixel(5, 5), kRed);
  box.circle(500, 500, 100);
  const int r = static_cast<int>(std::lround(100 * size.cx / 1000.0));
  const int cx = static_cast<int>(std::lround(size.cx / 2.0));
  const int cy = static_cast<int>(std::lround(size.cy / 2.0));
  EXPECT_EQ(pixel(cx + r, cy), kBlack) << "the drawings lie on the picture";
  EXPECT_EQ(pixel(cx, cy), kRed);
  EXPECT_EQ(box.picture(), red);

  ::SetFocus(handle);
  // The last column at mid-height lies on the focus frame, drawn in the system highlight colour,
  // and shows the picture again once the focus moves away.
  EXPECT_EQ(pixel(size.cx - 1, cy), ::GetSysColor(COLOR_HIGHLIGHT)) << "a frame while it has the focus";
  ::SetFocus(window.control("txt_question"));
  EXPECT_EQ(pixel(size.cx - 1, cy), kRed);
}

// The description counts the circles drawn and adds "a picture," in front once a picture is set.
TEST_F(PictureBoxTest, SaysWhatItShows) {
  const auto& described = *PictureBoxWindow::of(handle);
  EXPECT_EQ(described.name(), L"picture 1");
  EXPECT_EQ(described.description(), L"no circles");
  box.circle(500, 500, 10);
  EXPECT_EQ(described.description(), L"1 circle drawn");
  box.setPicture(Picture{1, 1, {0xFF000000u}});
  EXPECT_EQ(described.description(), L"a picture, 1 circle drawn");
}

TEST(Clipboard, CarriesAPictureAsADeviceIndependentBitmap) {
  MainWindow window;
  Win32Desktop desktop;
  desktop.setWindow(window.handle());
  const Picture picture{3, 2, {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu, 0xFF000000u}};
  // The picture goes to the clipboard as CF_DIB and must read back unchanged.
  desktop.putClipboardPicture(picture);
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(desktop.clipboardPicture(), picture);

  // An empty picture leaves no picture at all, not the one copied before.
  testing::copyText(window.handle(), L"a student's text");
  desktop.putClipboardPicture(picture);
  // Putting an empty picture after a real one must clear the clipboard's picture instead of
  // leaving the earlier one.
  desktop.putClipboardPicture(Picture{});
  EXPECT_TRUE(desktop.clipboardPicture().empty());
}

TEST(PackedDib, TakesWhatGdiCanDrawAndRefusesTheRest) {
  // 2 by 2, 24 bits, bottom row first, rows padded to four bytes.
  struct {
    // Fields in order: header size, width 2, height 2 (positive, so rows run bottom-up), 1 plane,
    // 24 bits, BI_RGB, 16 bytes of pixels: two rows of 6 bytes, each padded to 8.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 16, 0, 0, 0, 0};
    unsigned char bits[16] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0,    // bottom: red, green
                              0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0};  // top: blue, white
  } dib;
  const Picture picture = pictureOfPackedDib(&dib, sizeof dib);
  // The picture lists the top row first, so the second stored row, blue and white, comes first.
  EXPECT_EQ(picture, (Picture{2, 2, {0xFF0000FFu, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u}}));

  EXPECT_TRUE(pictureOfPackedDib(&dib, sizeof dib - 1).empty()) << "pixels cut short";
  // 20 bytes is less than the 40-byte BITMAPINFOHEADER, so there is not even a whole header to
  // read.
  EXPECT_TRUE(pictureOfPackedDib(&dib, 20).empty()) << "a header cut short";
  dib.header.biWidth = 1 << 20;
  dib.header.biHeight = 1 << 20;
  // 2^20 by 2^20 is over 10^12 pixels; it is refused no matter what size the buffer has.
  EXPECT_TRUE(pictureOfPackedDib(&dib, sizeof dib).empty()) << "larger than any screen";
  EXPECT_TRUE(packedDibOf(Picture{}).empty());
}

}  // namespace
}  // namespace answerbook
