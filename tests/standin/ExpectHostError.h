#pragma once

// Checks that a host call fails with a HostError whose message holds the given part.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/HostError.h"

namespace sparvo::test {

inline void ExpectHostError(const std::function<void()>& call, const std::string& part) {
  try {
    call();
    ADD_FAILURE() << "no HostError, expected one with \"" << part << "\"";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

}  // namespace sparvo::test
