#pragma once

// Steps whose failure the caller passes over: the passes over the tree and the lines of a job
// file go on after a step that throws, and what the step did before it failed stays done.

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace sparvo {

// Runs the step; a failure is dropped.
template <class Step>
void SkipOnFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const std::exception&) {
  }
}

// The call's result, or nothing when it fails.
template <class Call>
auto ResultOrNothing(Call&& call) -> std::optional<std::decay_t<decltype(call())>> {
  try {
    return std::forward<Call>(call)();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace sparvo
