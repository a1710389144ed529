/*
 * Splits text into fields and words, and waits through a replaceable clock of Now and Pause
 * functions. The clock is held in a function-local static. SetWaitClock swaps it out and returns
 * the previous clock, falling back to the steady clock when either function is empty.
 */
#include "util/FormUtils.h"

#include <chrono>
#include <thread>

namespace sparvo::Utils {

// n counts from 1: "a,b,c" with "," and n = 2 gives "b". A separator that is not one character
// never counts, so n = 1 returns the whole text.
std::string GetDelimitedField(std::string_view text, std::string_view separator, std::int16_t n) {
  std::string field;
  int count = 0;
  for (char c : text) {
    if (count == n) break;
    if (separator.size() == 1 && c == separator.front()) {
      ++count;
    } else if (count == n - 1) {
      field += c;
    }
  }
  return field;
}

std::string GetFirstWord(std::string_view text) {
  const auto blank = text.find(' ');
  // Text with no blank gives "", even a single word.
  return blank == std::string_view::npos ? "" : std::string(text.substr(0, blank));
}

}  // namespace sparvo::Utils

namespace sparvo::Delay_Module {
namespace {

WaitClock SteadyClock() {
  return {
      [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
      },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

WaitClock& Clock() {
  static WaitClock clock = SteadyClock();
  return clock;
}

}  // namespace

void WaitSeconds(double seconds) {
  const WaitClock& clock = Clock();
  const double start = clock.Now();
  // Each pass re-reads the clock and pauses only for the remainder. A pause that returns early is
  // therefore repeated, and a non-positive wait does not pause at all.
  for (double passed = 0; passed < seconds; passed = clock.Now() - start) {
    clock.Pause(seconds - passed);
  }
}

WaitClock SetWaitClock(WaitClock clock) {
  WaitClock previous = std::move(Clock());
  Clock() = clock.Now && clock.Pause ? std::move(clock) : SteadyClock();
  return previous;
}

}  // namespace sparvo::Delay_Module
