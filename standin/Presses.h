#pragma once

// Presses the buttons and chooses the list entries of an edit's steps (Steps.h) while the
// host's event loop runs.

#include <memory>
#include <string>
#include <vector>

#include "standin/Steps.h"

namespace sparvo::standin {

class Presses {
 public:
  // Starts pressing once the event loop runs; needs the process's QApplication.
  explicit Presses(std::vector<Press> presses);
  ~Presses();
  Presses(const Presses&) = delete;
  Presses& operator=(const Presses&) = delete;

  // The control of the press that found nothing to press in time, ending the event loops; ""
  // while none has.
  const std::string& failure() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace sparvo::standin
