// The terminal tests' fixture: without tmux a test skips on a user's machine, but fails in CI,
// which installs tmux, so that a lost terminal test cannot pass there unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "tmux_session.hpp"

namespace terminal_test {

// CI sets CI (to "true"); unset, empty or "false" is a user's machine.
inline bool running_in_ci() {
  const char* value = std::getenv("CI");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "false";
}

class tmux_test : public testing::Test {
 protected:
  void SetUp() override {
    if (tmux_available()) {
      return;
    }
    if (running_in_ci()) {
      FAIL() << "tmux is not installed, and CI runs the terminal tests";
    }
    GTEST_SKIP() << "tmux is not installed";
  }
};

}  // namespace terminal_test
