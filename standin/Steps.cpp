/*
 * Reads a steps file line by line. "press" and "choose" lines go into presses, and every other
 * kept line goes into picks. Each list keeps the file's order, and line numbers count from 1 in
 * error messages.
 */
#include "standin/Steps.h"

#include <fstream>
#include <string_view>

namespace sparvo::standin {

namespace {

std::string Trimmed(std::string_view text) {
  // Only spaces, tabs and carriage returns are trimmed, so lines of a file with CRLF endings lose
  // their trailing CR.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

Steps ReadSteps(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw StepsError(file.string() + ": cannot be read");
  Steps steps;
  constexpr std::string_view kPress = "press ";
  constexpr std::string_view kChoose = "choose ";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string step = Trimmed(line);
    if (step.empty() || step.front() == '#') continue;
    // A step word with nothing after it names no control.
    if (step == Trimmed(kPress) || step == Trimmed(kChoose)) {
      throw StepsError(file.string() + ":" + std::to_string(number) + ": " + step +
                       " names no control");
    }
    if (step.starts_with(kPress)) {
      const std::string button = Trimmed(std::string_view(step).substr(kPress.size()));
      steps.presses.push_back({button, std::nullopt});
    } else if (step.starts_with(kChoose)) {
      const std::string rest = Trimmed(std::string_view(step).substr(kChoose.size()));
      // The list box name ends at the first blank, so the entry may hold spaces: "choose Units
      // Metric mm" gives control "Units" and entry "Metric mm".
      const auto blank = rest.find(' ');
      if (blank == std::string::npos) {
        throw StepsError(file.string() + ":" + std::to_string(number) +
                         ": choose needs a list box and an entry");
      }
      steps.presses.push_back({rest.substr(0, blank), Trimmed(rest.substr(blank + 1))});
    } else if (step == "none") {
      steps.picks.emplace_back(std::nullopt);
    } else {
      steps.picks.emplace_back(step);
    }
  }
  // bad() separates a read error from the normal end of file that stops getline.
  if (in.bad()) throw StepsError(file.string() + ": cannot be read");
  return steps;
}

}  // namespace sparvo::standin
