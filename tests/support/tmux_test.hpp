// The terminal tests' fixture: without tmux a test skips on a user's machine, but fails in CI,
// which installs tmux, so that a lost terminal test cannot pass there unnoticed. The build
// defines SUITE_IN_CI as 1 when it was configured in CI, else 0.
#pragma once

#include <gtest/gtest.h>

#include "tmux_session.hpp"

namespace terminal_test {

class tmux_test : public testing::Test {
 protected:
  void SetUp() override {
    if (tmux_available()) {
      return;
    }
    // Checked as the test runs: tmux may have gone since the build found it.
    if constexpr (SUITE_IN_CI != 0) {
      FAIL() << "tmux is not installed, and CI runs the terminal tests";
    }
    GTEST_SKIP() << "tmux is not installed";
  }
};

}  // namespace terminal_test
