#pragma once

// The variables that live for one output run, in one place so that a run and a test can start
// from a clean state. A run starts through Family (output/Family.h), which sets gStartZWarned to
// false, clears gRunFailure and gFileError and lets the family set its own; the multi-file run
// resets gMultiFileCount.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "util/TextFile.h"

namespace sparvo::Output {

inline bool gStartZWarned = false;           // text 4762 was shown in this run
inline bool gIngrCavityListPending = false;  // the Ingersoll CavityList block is still to come
// 32 bits: a run may write more than 32,767 files.
inline std::int32_t gMultiFileCount = 0;  // files written by the current multi-file run
// The files of the current multi-file run by name, each with the location written into it, and
// the line that names two locations whose files would have the same name. Hashed: every file of
// a run looks its name up.
inline std::unordered_map<std::string, std::string> gMultiFileNames;
inline std::string gMultiFileClash;
// Why the current run failed, when the writer can say it better than "the file cannot be
// created" (a value it cannot read, named by its field and item): shown in place of text 4512.
inline std::string gRunFailure;
// The file the current run could not write and the system's reason, for the line after text 4512.
inline FileError gFileError;

// The start of a multi-file run: no file written yet, none failed.
inline void ResetMultiFileRun() {
  gMultiFileCount = 0;
  gMultiFileNames.clear();
  gMultiFileClash.clear();
  gFileError = {};
}

// Back to the state before any run.
inline void ResetRunVariables() {
  gStartZWarned = false;
  gIngrCavityListPending = false;
  gRunFailure.clear();
  ResetMultiFileRun();
}

}  // namespace sparvo::Output
