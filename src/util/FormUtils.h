#pragma once

// Small helpers shared by the pages, the derived values and the job-file writers: one field of a
// delimited text, the first word of a text, and the pause after an output folder is deleted. The
// value-list lookups are the model's (model/ValueLookup.h); the text-box, combo-box and tree
// helpers belong to the main window.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sparvo::Utils {

// Field n (from 1) of the text cut at the separator: field 1 is the text before the first
// separator. A field that does not exist, n below 1 or an empty text give "". A separator that
// is not exactly one character never matches, so field 1 is then the whole text.
std::string GetDelimitedField(std::string_view text, std::string_view separator, std::int16_t n);

// The text before the first blank; "" when there is no blank (a code in front of its
// description: "12 mm" gives "12", "12" gives "").
std::string GetFirstWord(std::string_view text);

}  // namespace sparvo::Utils

namespace sparvo::Delay_Module {

// What the wait reads and how it lets time pass between readings. Tests install a clock whose
// Pause only advances Now, so nothing ever sleeps.
struct WaitClock {
  std::function<double()> Now;        // seconds on a monotonic clock
  std::function<void(double)> Pause;  // lets up to that many seconds pass
};

// Blocks the calling (user-interface) thread until at least that many seconds have passed on
// the clock; no events are handled meanwhile.
void WaitSeconds(double seconds);

// Installs a clock and returns the one it replaces; a clock with an empty member brings back the
// steady clock.
WaitClock SetWaitClock(WaitClock clock);

class ScopedWaitClock {
 public:
  explicit ScopedWaitClock(WaitClock clock) : previous_(SetWaitClock(std::move(clock))) {}
  ~ScopedWaitClock() { SetWaitClock(std::move(previous_)); }
  ScopedWaitClock(const ScopedWaitClock&) = delete;
  ScopedWaitClock& operator=(const ScopedWaitClock&) = delete;

 private:
  WaitClock previous_;
};

}  // namespace sparvo::Delay_Module
