/*
 * Drives the main window's picture panel with the real Qt clipboard while a fake run stands in for
 * the rest. SetUp loads an exam and requires the run to be going, and TearDown stops the window's
 * timer so it ticks into no later test. One test waits on the event loop until the timer has drawn
 * three times from the fake random source, then looks for black where the circle should be. The
 * others copy Picture1 to Picture2 and the clipboard, or copy nothing when it is empty.
 */
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPushButton>

#include "support/run_builder.h"
#include "window/main_window.h"
#include "window/picture_box_widget.h"

namespace answerbook {
namespace {

// The picture panel in the real window, with the real clipboard; the rest of
// the world is faked.
class PicturePanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    run.loadExam();
    ASSERT_FALSE(run.ended());
  }
  void TearDown() override { window.timer().stop(); }

  void click(const char* name) { window.controlAs<QPushButton>(name).click(); }
  PictureBoxWidget& box(const char* name) { return window.controlAs<PictureBoxWidget>(name); }

  MainWindow window;
  // Declared after window because members are built in declaration order, and the builder binds
  // the run to the window.
  testing::FakeRun run{testing::RunBuilder().window(window).qtDesktop()};
  testing::FakeWorld& world = run.world;
};

TEST_F(PicturePanelWindow, PendExpStartsTheOneTimerWhoseTicksDrawInPicture1) {
  QTimer& timer = window.timer();
  EXPECT_FALSE(timer.isActive());

  click("cmd_pend_exp");
  // A second click must not start another timer: exactly one is registered below.
  click("cmd_pend_exp");
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 15);
  EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(&timer).size(), 1);

  // A draw of 0.25 gives radius 125, well inside the box's height.
  world.random.fallback = 0.25f;
  const QSize inner = box("Picture1").contentsRect().size();
  // The radius scales by the box width over 1000: in a box 400 wide, x = 200 + 125 * 0.4 = 250.
  const QPoint onTheCircle(static_cast<int>(inner.width() / 2.0 + 125 * inner.width() / 1000.0),
                           inner.height() / 2);
  const int ticks = 3;
  const int drawsBefore = world.random.taken;
  const QDeadlineTimer deadline(10000);
  while (world.random.taken < drawsBefore + ticks && !deadline.hasExpired()) {
    // Each pass waits up to 50 ms for events, for at most ten seconds in all.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_GE(world.random.taken, drawsBefore + ticks) << "the timer ticks by itself";
  bool drawn = false;
  const QImage image = box("Picture1").rendering();
  // One pixel either side allows for rounding the circle's point to a pixel.
  for (int dx = -1; dx <= 1; ++dx) drawn = drawn || image.pixel(onTheCircle + QPoint(dx, 0)) == qRgb(0, 0, 0);
  EXPECT_TRUE(drawn);
  // The circles show in the rendering only; the box's picture stays empty.
  EXPECT_TRUE(box("Picture1").picture().empty());
}

TEST_F(PicturePanelWindow, CopyPictureCarriesThePictureNotTheCirclesToTheClipboard) {
  const Picture red{6, 4, std::vector<std::uint32_t>(24, 0xffff0000u)};
  box("Picture1").setPicture(red);
  world.random.fallback = 0.5f;
  // A tick draws circles over Picture1 first, so the copy must leave them out: no pixel of
  // Picture2 may be black.
  run.click(Event::TimerTick);

  click("cmd_copy_picture");
  EXPECT_EQ(box("Picture2").picture(), red);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32).pixel(5, 3),
            qRgb(255, 0, 0));
  const QImage shown = box("Picture2").rendering();
  EXPECT_EQ(shown.pixel(5, 3), qRgb(255, 0, 0));
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) ASSERT_NE(shown.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
  }
}

TEST_F(PicturePanelWindow, CopyingTheEmptyPictureKeepsTheStudentsClipboard) {
  // Set first, so the test can see that copying the empty picture leaves this text in place.
  QGuiApplication::clipboard()->setText(QStringLiteral("copied from the test site"));
  run.click(Event::TimerTick);

  click("cmd_copy_picture");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied from the test site"));
  EXPECT_TRUE(box("Picture2").picture().empty());
  const QImage shown = box("Picture2").rendering();
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  }
}

}  // namespace
}  // namespace answerbook
