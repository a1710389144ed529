#pragma once

#include <stdexcept>
#include <string>

// Host interface classes and HostError cross the boundary between the host program and the add-in
// library: they keep default visibility, so that a HostError thrown on one side is caught on the
// other and an object of one side can be taken as another of its interfaces on the other.
#define SPARVO_HOST_API __attribute__((visibility("default")))

namespace sparvo {

// A host call that failed: the object lacks the member or the value, or refused the request.
class SPARVO_HOST_API HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sparvo
