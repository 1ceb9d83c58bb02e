// The frame pacer on a fake clock: when a frame is due, and how many frames that cannot wait go
// through early in an interval.
#include "device/frame_pacer.hpp"

#include <gtest/gtest.h>

#include "fake_clock.hpp"

namespace {

using console::detail::frame_pacer;
using suite_test::fake_clock;

// One frame every 16 ms: quick enough that drawing together goes unseen.
constexpr std::uint64_t interval = 16;
static_assert(frame_pacer::interval_ms == interval);

TEST(frame_pacer, a_frame_is_due_at_first_and_then_an_interval_after_the_last) {
  fake_clock clock;
  frame_pacer pacer(clock, 0);
  EXPECT_TRUE(pacer.frame_due());
  EXPECT_EQ(pacer.ms_until_due(), 0u);
  pacer.frame_drawn();
  EXPECT_FALSE(pacer.frame_due());
  EXPECT_EQ(pacer.ms_until_due(), interval);
  clock.now += interval - 1;
  EXPECT_FALSE(pacer.frame_due());
  EXPECT_EQ(pacer.ms_until_due(), 1u);
  clock.now += 1;
  EXPECT_TRUE(pacer.frame_due());
  clock.now += 5 * interval;  // long after: due, and nothing left to wait
  EXPECT_EQ(pacer.ms_until_due(), 0u);
  pacer.frame_drawn();  // the next interval counts from this frame
  clock.now += interval - 1;
  EXPECT_FALSE(pacer.frame_due());
}

TEST(frame_pacer, lets_the_burst_limit_of_early_frames_through_in_each_interval) {
  fake_clock clock;
  frame_pacer pacer(clock, 3);
  pacer.frame_drawn();
  clock.now += 4;  // the burst's interval starts at its first early frame, not at a frame
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pacer.early_frame_allowed()) << i;
    pacer.frame_drawn();  // frames drawn meanwhile do not move the burst's interval
  }
  EXPECT_FALSE(pacer.early_frame_allowed());
  clock.now += interval - 1;
  EXPECT_FALSE(pacer.early_frame_allowed());
  clock.now += 1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pacer.early_frame_allowed()) << "the next interval's " << i;
  }
  EXPECT_FALSE(pacer.early_frame_allowed());
}

TEST(frame_pacer, no_limit_lets_every_early_frame_through_and_zero_none) {
  fake_clock clock;
  frame_pacer every(clock, frame_pacer::unlimited);
  frame_pacer none(clock, 0);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_TRUE(every.early_frame_allowed());
    EXPECT_FALSE(none.early_frame_allowed());
  }
}

}  // namespace
