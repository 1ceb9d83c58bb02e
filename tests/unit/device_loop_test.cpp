// The device loop that the terminal and the web device share, on an input whose bytes arrive
// at set times of a fake clock: the waits it asks for, a lone Esc given up once its wait is
// over, a sequence put together across reads, a Ctrl-Break only when it stands first.
#include "device/device_loop.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "fake_clock.hpp"
#include "key_events.hpp"

namespace {

using console::key_event;
using console::detail::byte_input;
using console::detail::device_loop;
using suite_test::ch;
using suite_test::ctrl_break;
using suite_test::ext;
using suite_test::fake_clock;
using suite_test::start_ms;
using suite_test::wait_call;
using kind = key_event::kind;
namespace key = console::key;
namespace scan_code = console::scan_code;

constexpr std::uint64_t wait_ms = console::key_decoder::escape_wait_ms;

struct arrival {
  enum class how : std::uint8_t {
    typed,  // read after the wait that finds it
    noted,  // taken without waiting, and ends a wait early (a terminal's noted Ctrl-C)
    end,    // the input ends
  };
  std::uint64_t at_ms;
  std::string bytes;
  how way = how::typed;
};

// Bytes that arrive at their times; a wait runs the clock to the next arrival or its timeout.
class timed_input final : public byte_input {
 public:
  explicit timed_input(fake_clock& clock) : clock_(clock) {}
  void attach(device_loop& loop) { loop_ = &loop; }

  void feed_without_waiting() override { take_due(arrival::how::noted); }

  bool wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) override {
    waits.push_back({timeout_ms, settled});
    if (!arrivals.empty() && (!timeout_ms || arrivals.front().at_ms <= clock_.now + *timeout_ms)) {
      clock_.now = std::max(clock_.now, arrivals.front().at_ms);
      return arrivals.front().way != arrival::how::noted;
    }
    if (!timeout_ms) {
      throw std::logic_error("waits for ever");
    }
    clock_.now += *timeout_ms;
    return false;
  }

  void read_bytes() override {
    ++reads;
    take_due(arrival::how::typed);
    if (!arrivals.empty() && arrivals.front().way == arrival::how::end &&
        arrivals.front().at_ms <= clock_.now) {
      arrivals.pop_front();
      loop_->end_input();
    }
  }

  std::deque<arrival> arrivals;  // in the order of their times
  std::vector<wait_call> waits;
  int reads = 0;

 private:
  void take_due(arrival::how way) {
    while (!arrivals.empty() && arrivals.front().way == way &&
           arrivals.front().at_ms <= clock_.now) {
      loop_->feed(arrivals.front().bytes);
      arrivals.pop_front();
    }
  }

  fake_clock& clock_;
  device_loop* loop_ = nullptr;
};

struct loop_fixture {
  explicit loop_fixture(std::deque<arrival> arrivals = {}) {
    input.arrivals = std::move(arrivals);
    input.attach(loop);
  }
  // Every key until the input ends.
  std::vector<key_event> keys() {
    std::vector<key_event> taken;
    while (const auto event = loop.next_event()) {
      taken.push_back(*event);
    }
    return taken;
  }
  fake_clock clock;
  timed_input input{clock};
  device_loop loop{input, clock};
};

TEST(device_loop, puts_keys_together_across_reads_and_gives_up_a_lone_esc_after_its_wait) {
  using how = arrival::how;
  struct case_row {
    const char* name;
    std::deque<arrival> arrivals;
    std::vector<key_event> keys;
  };
  const std::uint64_t late = start_ms + wait_ms;
  const case_row rows[] = {
      {"a sequence in one read", {{start_ms, "\x1b[A"}}, {ext(scan_code::up)}},
      {"a sequence in three reads within the wait",
       {{start_ms, "\x1b"}, {start_ms + 10, "["}, {late - 1, "A"}},
       {ext(scan_code::up)}},
      {"a lone Esc, then a key after its wait",
       {{start_ms, "\x1b"}, {late + 100, "x"}},
       {ch(key::escape), ch('x')}},
      {"the rest of a sequence after the wait is keys of its own",
       {{start_ms, "\x1b"}, {late, "[A"}},
       {ch(key::escape), ch('['), ch('A')}},
      {"a wait that ends early without bytes leaves the Esc its time",
       {{start_ms, "\x1b"}, {start_ms + 5, "", how::noted}, {start_ms + 20, "OP"}},
       {ext(scan_code::f1)}},
      {"a Ctrl-C noted within the wait ends the sequence",
       {{start_ms, "\x1b["}, {start_ms + 5, "\x03", how::noted}},
       {ch(key::escape), ch('['), ctrl_break}},
      {"the input ends while a sequence is held back",
       {{start_ms, "\x1b["}, {start_ms + 1, "", how::end}},
       {ch(key::escape), ch('[')}},
  };
  for (const auto& row : rows) {
    loop_fixture run(row.arrivals);
    run.input.arrivals.push_back({start_ms + 1000, "", arrival::how::end});
    EXPECT_EQ(run.keys(), row.keys) << row.name;
  }
}

TEST(device_loop, waits_for_a_key_settled_and_for_the_rest_of_a_sequence_until_its_deadline) {
  loop_fixture run({{start_ms + 100, "\x1b"}, {start_ms + 110, "["}, {start_ms + 200, "x"}});
  EXPECT_EQ(run.loop.next_event(), ch(key::escape));
  EXPECT_EQ(run.clock.now, start_ms + 100 + wait_ms);  // not before the Esc's wait is over
  const std::vector<wait_call> waits{{std::nullopt, true}, {wait_ms, false}, {wait_ms - 10, false}};
  EXPECT_EQ(run.input.waits, waits);
  EXPECT_EQ(run.loop.next_event(), ch('['));
  EXPECT_EQ(run.input.waits.size(), waits.size());  // taken from the queue without a wait
}

TEST(device_loop, a_ctrl_break_is_taken_only_once_every_key_before_it_has_been_taken) {
  loop_fixture run;
  run.loop.feed(
      "a\x03"
      "b");
  EXPECT_FALSE(run.loop.take_break());
  EXPECT_EQ(run.loop.next_event(), ch('a'));
  EXPECT_TRUE(run.loop.take_break());
  EXPECT_FALSE(run.loop.take_break());
  EXPECT_EQ(run.loop.next_event(), ch('b'));
  // In a wait for a key it is a key like the others, which the program acts on.
  run.loop.feed("\x03");
  EXPECT_EQ(run.loop.next_event(), ctrl_break);
}

TEST(device_loop, takes_a_ctrl_c_noted_without_waiting_for_it) {
  loop_fixture run({{start_ms, "\x03", arrival::how::noted}});
  EXPECT_TRUE(run.loop.take_break());
  EXPECT_TRUE(run.input.waits.empty());
}

TEST(device_loop, event_waiting_looks_for_a_while_without_reading) {
  loop_fixture run({{start_ms + 5, "k"}});
  EXPECT_TRUE(run.loop.event_waiting());
  EXPECT_EQ(run.input.reads, 0);  // the key stays where it is until it is asked for
  EXPECT_EQ(run.input.waits, (std::vector<wait_call>{{device_loop::key_poll_ms, true}}));
  EXPECT_EQ(run.loop.next_event(), ch('k'));

  EXPECT_FALSE(run.loop.event_waiting());
  EXPECT_EQ(run.clock.now, start_ms + 5 + device_loop::key_poll_ms);
}

TEST(device_loop, event_waiting_answers_at_once_for_a_held_back_esc) {
  loop_fixture run;
  run.loop.feed("\x1b");
  EXPECT_TRUE(run.loop.event_waiting());
  EXPECT_TRUE(run.input.waits.empty());
  run.clock.now += wait_ms;
  EXPECT_TRUE(run.loop.event_waiting());
  EXPECT_EQ(run.loop.next_event(), ch(key::escape));
}

TEST(device_loop, after_the_end_of_the_input_the_keys_left_are_taken_and_then_none) {
  loop_fixture run({{start_ms, "ab"}, {start_ms, "", arrival::how::end}});
  EXPECT_EQ(run.loop.next_event(), ch('a'));
  EXPECT_FALSE(run.loop.input_ended());
  EXPECT_TRUE(run.loop.event_waiting());
  EXPECT_EQ(run.loop.next_event(), ch('b'));
  EXPECT_TRUE(run.loop.input_ended());
  EXPECT_FALSE(run.loop.event_waiting());
  EXPECT_EQ(run.loop.next_event(), std::nullopt);
}

TEST(device_loop, discarding_forgets_the_keys_and_a_held_back_sequence) {
  loop_fixture run({{start_ms + 50, "z"}});
  run.loop.feed("xy\x1b[");
  run.loop.discard_keys();
  EXPECT_EQ(run.loop.next_event(), ch('z'));
}

// A terminal's loop drops its reports besides keys, also after a discard.
TEST(device_loop, keeps_its_decoding_after_a_discard) {
  fake_clock clock;
  timed_input input{clock};
  device_loop loop{input, clock, {.drop_terminal_reports = true}};
  input.attach(loop);
  loop.feed("\x1b[200~1");
  loop.discard_keys();
  loop.feed("\x1b[M !!2\x1b[<0;3;4m");
  loop.end_input();
  EXPECT_EQ(loop.next_event(), ch('2'));
  EXPECT_EQ(loop.next_event(), std::nullopt);
}

}  // namespace
