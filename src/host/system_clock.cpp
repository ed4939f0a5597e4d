/*
 * Reads the host's local time, from GetLocalTime on Windows or gettimeofday with localtime_r
 * elsewhere. It formats the time as "MM-DD-YYYY", "HH:MM:SS" or seconds since midnight. Each
 * method takes its own reading, so date() and time() called in turn may fall on either side of
 * midnight.
 */
#include "host/system_clock.h"

#ifdef _WIN32
#include "host/windows_api.h"
#else
#include <sys/time.h>

#include <ctime>
#endif

#include <cstdio>

namespace answerbook {
namespace {

struct LocalTime {
  int year, month, day, hour, minute, second;
  long microseconds;
};

#ifdef _WIN32
// The Windows clock, in the time zone the user set.
LocalTime localNow() {
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds * 1000L};
}
#else
LocalTime localNow() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::tm tm{};
  ::localtime_r(&tv.tv_sec, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long>(tv.tv_usec)};
}
#endif

std::string twoDigits(int n) {
  char buf[4];
  // n % 100 keeps two digits, so 123 becomes "23".
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

}  // namespace

std::string SystemClock::date() {
  const LocalTime t = localNow();
  char year[8];
  std::snprintf(year, sizeof year, "%04d", t.year % 10000);
  return twoDigits(t.month) + "-" + twoDigits(t.day) + "-" + year;
}

std::string SystemClock::time() {
  const LocalTime t = localNow();
  return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

float SystemClock::secondsSinceMidnight() {
  const LocalTime t = localNow();
  // For example, 01:00:30.5 gives 3600 + 0 + 30 + 0.5 = 3630.5.
  return static_cast<float>(t.hour * 3600 + t.minute * 60 + t.second) + static_cast<float>(t.microseconds) / 1e6f;
}

}  // namespace answerbook
