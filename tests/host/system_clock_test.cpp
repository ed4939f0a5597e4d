/*
 * Checks that SystemClock gives its date as MM-DD-YYYY and its time as HH:MM:SS, by separator
 * positions, digits and ranges, and that secondsSinceMidnight falls between two time-of-day
 * readings taken around it.
 */
#include "host/system_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace answerbook {
namespace {

// Reads the two characters starting at offset at as a number; stoi throws on non-digits, so
// digitsAt is asserted before any field is read.
int field(const std::string& text, std::size_t at) { return std::stoi(text.substr(at, 2)); }

// For "01:02:03" this is 3600 + 120 + 3 = 3723.
int secondsOf(const std::string& time) { return field(time, 0) * 3600 + field(time, 3) * 60 + field(time, 6); }

bool digitsAt(const std::string& text, std::initializer_list<std::size_t> places) {
  for (const std::size_t at : places) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

TEST(SystemClockTest, DateAndTimeHaveTheirFixedForms) {
  SystemClock clock;
  const std::string date = clock.date();
  ASSERT_EQ(date.size(), 10u) << date;
  EXPECT_EQ(date[2], '-') << date;
  EXPECT_EQ(date[5], '-') << date;
  ASSERT_TRUE(digitsAt(date, {0, 1, 3, 4, 6, 7, 8, 9})) << date;
  EXPECT_GE(field(date, 0), 1) << date;
  EXPECT_LE(field(date, 0), 12) << date;
  EXPECT_GE(field(date, 3), 1) << date;
  EXPECT_LE(field(date, 3), 31) << date;
  EXPECT_GE(std::stoi(date.substr(6)), 2024) << date;

  const std::string time = clock.time();
  ASSERT_EQ(time.size(), 8u) << time;
  EXPECT_EQ(time[2], ':') << time;
  EXPECT_EQ(time[5], ':') << time;
  ASSERT_TRUE(digitsAt(time, {0, 1, 3, 4, 6, 7})) << time;
  EXPECT_LE(field(time, 0), 23) << time;
  EXPECT_LE(field(time, 3), 59) << time;
  EXPECT_LE(field(time, 6), 59) << time;
}

TEST(SystemClockTest, SecondsSinceMidnightAgreeWithTheTimeOfDay) {
  SystemClock clock;
  // A retry only happens when midnight passes between the readings and after comes out smaller
  // than before.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int before = secondsOf(clock.time());
    const float seconds = clock.secondsSinceMidnight();
    const int after = secondsOf(clock.time());
    if (after < before) continue;  // midnight passed in between
    EXPECT_GE(seconds, static_cast<float>(before));
    // The bound is after + 1 because secondsSinceMidnight may carry a fraction of the second that
    // after was read in.
    EXPECT_LT(seconds, static_cast<float>(after + 1));
    return;
  }
  FAIL() << "the time of day went backwards three times";
}

}  // namespace
}  // namespace answerbook
