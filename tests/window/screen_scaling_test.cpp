#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <cstdlib>

#include "ui/form1_layout.h"
#include "window/main_window.h"

namespace answerbook {
namespace {

// The window on a screen of more than 96 dpi, however Qt is told to scale
// it (CTest runs this on several such screens): in the screen's own pixels,
// the window and every control are as large as their twips say in inches,
// so the window is not tiny where pixels are small.
class ScreenScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    // The screen's own pixels per inch: Qt's logical dpi, in device
    // independent pixels, times the scale Qt applies to them.
    scale = window.devicePixelRatioF();
    dpi = window.screen()->logicalDotsPerInchX() * scale;
    const char* expected = std::getenv("ANSWERBOOK_TEST_SCREEN_DPI");
    ASSERT_NE(expected, nullptr) << "run by CTest on a screen of known dpi";
    ASSERT_DOUBLE_EQ(dpi, std::atof(expected)) << "the test's screen is in place";
  }

  // Twips (1440 to the inch) in the screen's own pixels, give or take the
  // rounding to whole device-independent pixels.
  void expectScreenPixels(int pixels, int twips, const char* what) {
    EXPECT_NEAR(pixels * scale, twips * dpi / 1440, scale / 2 + 0.01) << what;
  }

  MainWindow window;
  double scale = 1;
  double dpi = 96;
};

TEST_F(ScreenScalingTest, TheWindowAndEveryControlKeepTheirSizeInInches) {
  expectScreenPixels(window.width(), testing::kForm1WidthTwips, "window width");
  expectScreenPixels(window.height(), testing::kForm1HeightTwips, "window height");
  for (const testing::ExpectedControl& layout : testing::kForm1Controls) {
    SCOPED_TRACE(layout.name);
    const QRect g = window.control(layout.name)->geometry();
    expectScreenPixels(g.x(), layout.left, "left");
    expectScreenPixels(g.y(), layout.top, "top");
    expectScreenPixels(g.width(), layout.width, "width");
    expectScreenPixels(g.height(), layout.height, "height");
  }
}

}  // namespace
}  // namespace answerbook
