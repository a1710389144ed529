#pragma once

// The user's steps of an edit read from a file (`torvelin-e edit DOC --picks FILE`), so that an
// edit, Get Area included, runs with no one at the screen. One step a line:
//   NAME          a pick of the face or datum plane of the document so named
//   none          a pick ended without a choice
//   press NAME    a press of the button so named (its object name, or its text without the
//                 "&" of its shortcut) in the window in front
//   choose NAME ENTRY
//                 the entry so written chosen in the list box (combo box) so named, or in
//                 the tabs so named the tab so captioned or numbered (from 0)
// Blank lines and lines whose first character is "#" are skipped; blanks around a step are
// dropped. Picks are taken by the picks in their order, presses and choices done in theirs as
// their controls come up.

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sparvo::standin {

// A press of a button, or a choice in a list box when it names an entry.
struct Press {
  std::string control;
  std::optional<std::string> entry;
  bool operator==(const Press&) const = default;
};

struct Steps {
  std::deque<std::optional<std::string>> picks;  // nothing for "none"
  std::vector<Press> presses;
};

// A steps file that cannot be read; the message names it.
class StepsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Steps ReadSteps(const std::filesystem::path& file);

}  // namespace sparvo::standin
