// The queue helpers every device takes its keys with.
#include "device/key_queue.hpp"

#include <gtest/gtest.h>

#include "key_events.hpp"

namespace {

using console::key_event;
using namespace console::detail;
using kind = key_event::kind;
using suite_test::ctrl_break;

const key_event a{kind::character, 'a'};

TEST(key_queue, take_first_takes_the_keys_in_order_and_nothing_from_an_empty_queue) {
  key_queue events{a, ctrl_break};
  EXPECT_EQ(take_first(events), a);
  EXPECT_EQ(take_first(events), ctrl_break);
  // An empty queue answers with no key, so a caller need not check the size first.
  EXPECT_EQ(take_first(events), std::nullopt);
}

TEST(key_queue, a_ctrl_break_is_taken_only_where_it_stands_first) {
  key_queue events{a, ctrl_break};
  EXPECT_FALSE(ctrl_break_first(events));
  // The refusal must leave both keys in place: taking the Ctrl-Break past the 'a' would change the
  // order of the input.
  EXPECT_FALSE(take_ctrl_break_first(events));
  EXPECT_EQ(events.size(), 2u);
  events.pop_front();
  EXPECT_TRUE(ctrl_break_first(events));
  EXPECT_TRUE(take_ctrl_break_first(events));
  EXPECT_TRUE(events.empty());
  // With the one Ctrl-Break used up, the empty queue gives plain false.
  EXPECT_FALSE(take_ctrl_break_first(events));
}

}  // namespace
