/*
 * Checks the picture panel's handlers by feeding wired events to a loaded FakeRun's form and
 * reading the fake world: the timer, the beeps, the circles drawn on picture1, the pictures stored
 * in both boxes and the clipboard. Each test gets a new FakeRun from the fixture, so the timer,
 * draws and pictures never carry over between tests.
 */
#include "routines/picture_panel.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"

namespace answerbook {
namespace {

using testing::Circle;
using testing::FakeRun;

const Picture kRedAndGreen{2, 1, {0xffff0000u, 0xff00ff00u}};
const Picture kBlue{1, 1, {0xff0000ffu}};

class PicturePanel : public ::testing::Test {
 protected:
  // The exam is loaded before any event is handled, so the form exists and every test begins with
  // the timer stopped and no circles drawn.
  void SetUp() override { run.loadExam(); }

  FakeRun run;
  // A reference into run's world, so it has to be declared after run: members are built in
  // declaration order.
  testing::FakeWorld& world = run.world;
};

TEST_F(PicturePanel, TheTimerIsStoppedUntilPendExpAndThenStaysRunning) {
  EXPECT_FALSE(world.timer.on);

  run.form->handle(wiringOf(Event::PendExpClick));
  EXPECT_TRUE(world.timer.on);
  run.form->handle(wiringOf(Event::PendExpClick));
  EXPECT_TRUE(world.timer.on) << "a second click must not stop it";

  EXPECT_EQ(world.desktop.beeps, 0) << "the clicks themselves neither beep nor draw";
  EXPECT_TRUE(world.picture1.circles.empty());
  EXPECT_FALSE(run.ended());
}

TEST_F(PicturePanel, EveryTickBeepsOnceAndAddsOneCircleAroundTheCentre) {
  // 0.1f x 500 is 50.0000007 in double precision but exactly 50 in single.
  const float draws[] = {0.0f, 0.25f, 0.1f, 0.5f, 0.99999994f};
  // Each radius is the draw times 500, for example 0.25 x 500 = 125. The last one is the
  // single-precision product widened to double, not 500.
  const double radii[] = {0.0, 125.0, 50.0, 250.0, 499.99996948242188};
  for (float r : draws) world.random.draws.push_back(r);
  const int takenAtStart = world.random.taken;
  // Starting the timer draws nothing and beeps nothing, as the first test shows, so every circle
  // and beep counted below comes from a tick.
  run.form->handle(wiringOf(Event::PendExpClick));

  std::vector<Circle> expected;
  for (double radius : radii) {
    run.form->handle(wiringOf(Event::TimerTick));
    expected.push_back({500, 500, radius});
    EXPECT_EQ(world.picture1.circles, expected);
    EXPECT_EQ(world.desktop.beeps, static_cast<int>(expected.size()));
  }
  // Counted from takenAtStart because loading the exam already took draws for the problem order
  // and the code number.
  EXPECT_EQ(world.random.taken - takenAtStart, 5) << "one draw per tick";
  EXPECT_TRUE(world.picture2.circles.empty());
  EXPECT_TRUE(world.picture1.stored.empty()) << "drawing never becomes the picture";
  EXPECT_FALSE(run.ended());
}

TEST_F(PicturePanel, CopyPictureCarriesThePictureOfPicture1ThroughTheClipboard) {
  world.picture1.stored = kRedAndGreen;
  world.desktop.clipboard = kBlue;
  // A circle drawn on picture1 is not part of its stored picture, so only kRedAndGreen reaches the
  // clipboard and picture2.
  world.picture1.circle(500, 500, 100);

  run.form->handle(wiringOf(Event::CopyPictureClick));
  EXPECT_EQ(world.desktop.clipboard, kRedAndGreen);
  EXPECT_EQ(world.picture2.stored, kRedAndGreen);
  EXPECT_TRUE(world.picture2.circles.empty());
}

// With nothing stored in picture1, the copy leaves the clipboard as it was and still empties
// picture2.
TEST_F(PicturePanel, AnEmptyPictureLeavesTheClipboardAloneAndPicture2Empty) {
  world.desktop.clipboard = kBlue;  // something the student copied elsewhere
  world.picture2.stored = kRedAndGreen;
  world.picture1.circle(500, 500, 100);

  run.form->handle(wiringOf(Event::CopyPictureClick));
  EXPECT_EQ(world.desktop.clipboard, kBlue);
  EXPECT_TRUE(world.picture2.stored.empty());
  EXPECT_FALSE(run.ended());
}

}  // namespace
}  // namespace answerbook
