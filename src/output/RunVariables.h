#pragma once

// The variables that live for one output run, in one place so that a run and a test can start
// from a clean state. A run starts through Family (output/Family.h), which sets gStartZWarned to
// false and lets the family set its own; the multi-file run resets gMultiFileCount.

#include <cstdint>

namespace sparvo::Output {

inline bool gStartZWarned = false;           // text 4762 was shown in this run
inline bool gIngrCavityListPending = false;  // the Ingersoll CavityList block is still to come
inline std::int16_t gMultiFileCount = 0;     // files written by the current multi-file run

// Back to the state before any run.
inline void ResetRunVariables() {
  gStartZWarned = false;
  gIngrCavityListPending = false;
  gMultiFileCount = 0;
}

}  // namespace sparvo::Output
