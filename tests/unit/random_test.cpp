/*
 * Pins the generator to exact numbers, from a state set by hand or seeded from a fixed time. Draws
 * advance the global random_state, so a test that expects certain values must set its start
 * itself.
 */
#include "console/random.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "session_fixture.hpp"

namespace {

using namespace console;

TEST(random, first_states_from_zero) {
  random_state = 0;
  EXPECT_EQ(random_below(10), 0);  // the state goes to 1 first
  EXPECT_EQ(random_state, 1u);
  (void)random_below(10);
  // This is 1 * 134775813 + 1; the next state follows by the same step, modulo 2^32.
  EXPECT_EQ(random_state, 134775814u);
  (void)random_below(10);
  EXPECT_EQ(random_state, 3698175007u);
  EXPECT_EQ(random_below(0), 0);
}

TEST(random, drawn_like_the_unseeded_sort_of_ten) {
  random_state = 0;
  std::vector<std::uint16_t> drawn;
  for (int i = 0; i < 10; ++i) {
    drawn.push_back(random_below(10));
  }
  // A draw scales the state and takes no remainder: the third state gives 3698175007 * 10 / 2^32 =
  // 8.61, so 8, where the remainder by 10 would be 7.
  EXPECT_EQ(drawn, (std::vector<std::uint16_t>{0, 0, 8, 2, 2, 6, 3, 1, 3, 4}));
}

TEST(random, never_reaches_n) {
  random_state = 0xFFFFFFFFu;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_LT(random_below(65535), 65535);
  }
}

TEST(random, seed_from_a_fixed_clock) {
  detail::run_settings settings;
  settings.clock = time_of_day{13, 45, 30, 25};
  suite_test::run_session(
      "", [] { seed_from_clock(); }, settings);
  // In hex 0x1E190D2D, whose bytes are 30, 25, 13 and 45: the last two clock values stand above
  // the first two.
  EXPECT_EQ(random_state, 504958253u);
}

}  // namespace
