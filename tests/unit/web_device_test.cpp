// The web device on a fake page and a fake clock: which frames the page is sent, how the
// page's keys are decoded and waited for, a Ctrl-Break acted on while the program only writes
// or sleeps, the delays and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/text_io.hpp"
#include "device/web/web.hpp"
#include "fake_clock.hpp"
#include "key_events.hpp"
#include "program_run.hpp"

namespace {

using console::key_event;
using console::screen_model;
using console::detail::device_loop;
using console::detail::frame_pacer;
using console::detail::screen_place;
using console::detail::web_device;
using console::detail::web_frame;
using suite_test::ch;
using suite_test::fake_clock;
using suite_test::start_ms;
using suite_test::wait_call;
using kind = key_event::kind;
namespace key = console::key;

struct sent_frame {
  std::vector<std::uint8_t> cells;
  int cursor_column;
  int cursor_row;
  std::uint8_t text_attribute;
  std::uint32_t beeps;
  std::uint64_t elapsed_ms;
  std::uint64_t scroll_count;
  std::optional<screen_place> line_start;
  std::vector<std::uint8_t> scrolled_cells;

  // The characters of a row (1-25).
  [[nodiscard]] std::string row(int number) const {
    std::string text;
    const auto first = static_cast<std::size_t>(2 * screen_model::columns * (number - 1));
    for (std::size_t i = 0; i < screen_model::columns; ++i) {
      text += static_cast<char>(cells[first + 2 * i]);
    }
    return text;
  }
};

// Keys typed on the page reach the program's Worker only while it lets the page's messages
// in: in a wait, a sleep or a yield. A wait runs the clock to the next key or to its timeout.
class fake_page final : public console::detail::web_page {
 public:
  struct arrival {
    std::uint64_t at_ms;
    std::string bytes;
  };

  explicit fake_page(fake_clock& clock) : clock_(clock) {}

  void show(const web_frame& frame) override {
    frames.push_back({{frame.cells.begin(), frame.cells.end()},
                      frame.cursor_column,
                      frame.cursor_row,
                      frame.text_attribute,
                      frame.beeps,
                      frame.elapsed_ms,
                      frame.scroll_count,
                      frame.line_start,
                      {frame.scrolled_cells.begin(), frame.scrolled_cells.end()}});
  }
  void finish(int code) override { exit_code = code; }
  std::size_t take_input(std::span<char> buffer) override {
    const std::size_t count = std::min(buffer.size(), typed.size());
    std::copy_n(typed.begin(), count, buffer.begin());
    typed.erase(0, count);
    return count;
  }
  bool wait_for_input(std::optional<std::uint64_t> timeout_ms, bool settled) override {
    waits.push_back({timeout_ms, settled});
    if (typed.empty() && !arrivals.empty() &&
        (!timeout_ms || arrivals.front().at_ms <= clock_.now + *timeout_ms)) {
      clock_.now = std::max(clock_.now, arrivals.front().at_ms);
    } else if (typed.empty()) {
      if (!timeout_ms) {
        throw std::logic_error("waits for a key that never comes");
      }
      clock_.now += *timeout_ms;
    }
    let_in();
    return !typed.empty();
  }
  void sleep(std::uint16_t milliseconds) override {
    sleeps.push_back(milliseconds);
    clock_.now += milliseconds;
    let_in();
  }
  void yield() override {
    ++yields;
    let_in();
  }

  std::string typed;             // in the Worker, not yet taken
  std::deque<arrival> arrivals;  // typed later, in the order of their times
  std::vector<sent_frame> frames;
  std::vector<wait_call> waits;
  std::vector<std::uint16_t> sleeps;
  int yields = 0;
  std::optional<int> exit_code;

 private:
  void let_in() {
    while (!arrivals.empty() && arrivals.front().at_ms <= clock_.now) {
      typed += arrivals.front().bytes;
      arrivals.pop_front();
    }
  }
  fake_clock& clock_;
};

struct page_fixture {
  fake_clock clock;
  fake_page page{clock};
  web_device device{{.clock = console::time_of_day{}}, page, clock};
  screen_model screen;
};

TEST(web_device, sends_a_frame_when_asked_and_else_once_a_frame_time) {
  page_fixture run;
  run.screen.write("a");
  run.device.show(run.screen, false);  // the first is sent at once
  run.screen.write("b");
  run.device.show(run.screen, false);
  EXPECT_EQ(run.page.frames.size(), 1u);
  run.clock.now += frame_pacer::interval_ms;
  run.device.show(run.screen, false);
  ASSERT_EQ(run.page.frames.size(), 2u);
  EXPECT_EQ(run.page.frames.back().row(1).substr(0, 2), "ab");

  run.screen.write("c");
  run.device.show(run.screen, true);
  EXPECT_EQ(run.page.frames.size(), 3u);
  run.device.show(run.screen, true);  // nothing changed
  EXPECT_EQ(run.page.frames.size(), 3u);
}

TEST(web_device, sends_lines_just_ended_at_once_up_to_a_few_in_a_frame_time) {
  page_fixture run;
  for (int line = 0; line < 3 * web_device::line_ends_per_frame; ++line) {
    run.screen.write("Zeile\r\n");
    run.device.show(run.screen, false);
  }
  // The frame's own, and the line ends after it.
  EXPECT_EQ(run.page.frames.size(), 1u + web_device::line_ends_per_frame);
  EXPECT_EQ(run.page.frames.back().cursor_row, 1 + web_device::line_ends_per_frame + 1);
  run.clock.now += frame_pacer::interval_ms;
  run.screen.write("Zeile\r\n");
  run.device.show(run.screen, false);
  EXPECT_EQ(run.page.frames.size(), 2u + web_device::line_ends_per_frame);
}

TEST(web_device, a_busy_program_lets_the_page_in_once_a_frame_time) {
  page_fixture run;
  for (int i = 0; i < 10; ++i) {
    run.screen.write("x");
    run.device.show(run.screen, false);
  }
  EXPECT_EQ(run.page.yields, 1);
  run.clock.now += frame_pacer::interval_ms;
  run.screen.write("x");
  run.device.show(run.screen, false);
  EXPECT_EQ(run.page.yields, 2);
  run.screen.write("x");
  run.device.show(run.screen, true);  // a wait follows, which lets the page in anyway
  EXPECT_EQ(run.page.yields, 2);
}

TEST(web_device, decodes_the_keys_typed_and_waits_for_more_settled) {
  page_fixture run;
  run.page.typed = "a\x1b[A";
  run.page.arrivals.push_back({start_ms + 500, "q"});
  EXPECT_EQ(run.device.next_event(), ch('a'));
  EXPECT_EQ(run.device.next_event(), (key_event{kind::extended, console::scan_code::up}));
  EXPECT_TRUE(run.page.waits.empty());
  EXPECT_EQ(run.device.next_event(), ch('q'));
  EXPECT_EQ(run.page.waits, (std::vector<wait_call>{{std::nullopt, true}}));

  run.page.waits.clear();
  EXPECT_FALSE(run.device.event_waiting());  // a key_pressed poll idles, settled
  EXPECT_EQ(run.page.waits, (std::vector<wait_call>{{device_loop::key_poll_ms, true}}));
}

TEST(web_device, a_lone_esc_becomes_the_esc_key_once_its_wait_is_over) {
  page_fixture run;
  run.page.typed = "\x1b";
  EXPECT_EQ(run.device.next_event(), ch(key::escape));
  const std::uint64_t wait = console::key_decoder::escape_wait_ms;
  EXPECT_EQ(run.page.waits, (std::vector<wait_call>{{wait, false}}));
  EXPECT_EQ(run.clock.now, start_ms + wait);

  // The rest of a sequence typed within the wait makes its key.
  run.page.typed = "\x1b";
  run.page.arrivals.push_back({run.clock.now + wait - 1, "OP"});
  EXPECT_EQ(run.device.next_event(), (key_event{kind::extended, console::scan_code::f1}));
}

TEST(web_device, a_ctrl_break_is_taken_once_the_keys_typed_before_it_are) {
  page_fixture run;
  run.page.typed = "7\x03";
  EXPECT_FALSE(run.device.take_break());
  EXPECT_EQ(run.device.next_event(), ch('7'));
  EXPECT_TRUE(run.device.take_break());
  EXPECT_FALSE(run.device.take_break());
}

TEST(web_device, discarding_throws_away_the_keys_typed_and_not_taken) {
  page_fixture run;
  run.page.typed = "abc\x1b";
  run.device.discard_keys();
  run.page.arrivals.push_back({start_ms + 50, "z"});
  EXPECT_EQ(run.device.next_event(), ch('z'));
}

TEST(web_device, a_delay_waits_on_the_page_and_counts_in_the_elapsed_time) {
  page_fixture run;
  run.device.sleep_ms(250);
  run.device.sleep_ms(50);
  EXPECT_EQ(run.page.sleeps, (std::vector<std::uint16_t>{250, 50}));
  EXPECT_EQ(run.clock.now, start_ms + 300);
  run.screen.write("\a");
  run.device.finish(run.screen, 3);
  ASSERT_EQ(run.page.frames.size(), 1u);
  EXPECT_EQ(run.page.frames.back().elapsed_ms, 300u);
  EXPECT_EQ(run.page.frames.back().beeps, 1u);
  EXPECT_EQ(run.page.exit_code, 3);
}

TEST(web_device, the_page_gets_every_cell_with_its_attribute_and_the_cursor) {
  page_fixture run;
  run.screen.set_text_attribute(0x1E);
  run.screen.put(80, 25, {'Z', 0x1E});
  run.screen.move_cursor(7, 3);
  run.device.finish(run.screen, 0);
  ASSERT_EQ(run.page.frames.size(), 1u);
  const sent_frame& frame = run.page.frames.back();
  ASSERT_EQ(frame.cells.size(), 2u * screen_model::columns * screen_model::rows);
  EXPECT_EQ(frame.cells[frame.cells.size() - 2], 'Z');
  EXPECT_EQ(frame.cells.back(), 0x1E);
  EXPECT_EQ(frame.cells[0], ' ');
  EXPECT_EQ(frame.cells[1], run.screen.at(1, 1).attribute);
  EXPECT_EQ(frame.cursor_column, 7);
  EXPECT_EQ(frame.cursor_row, 3);
  EXPECT_EQ(frame.text_attribute, 0x1E);
}

// A program run on the page: it writes, or writes and sleeps, until a Ctrl-Break stops it.
fake_clock* program_clock = nullptr;
int lines_written = 0;

int run_on_page(page_fixture& run, console::program_body body) {
  program_clock = &run.clock;
  lines_written = 0;
  return console::run_program_on(run.device, "test_program", body);
}

TEST(web_device, a_ctrl_break_typed_while_the_program_only_writes_stops_it_at_once) {
  page_fixture run;
  constexpr std::uint64_t typed_after_ms = 100;
  run.page.arrivals.push_back({start_ms + typed_after_ms, "\x03"});
  const int exit_code = run_on_page(run, [] {
    while (lines_written < 10000) {  // a device that never lets the page in ends the run
      program_clock->now += 1;       // a line takes a millisecond
      console::write_text("Zeile");
      console::end_line();
      ++lines_written;
    }
  });
  EXPECT_EQ(exit_code, console::exit_ctrl_break);
  EXPECT_EQ(run.page.exit_code, console::exit_ctrl_break);
  // The page's messages came in within a frame time, and the next output took the break.
  EXPECT_GE(lines_written, static_cast<int>(typed_after_ms) - 1);
  EXPECT_LE(lines_written, static_cast<int>(typed_after_ms + frame_pacer::interval_ms));
  const sent_frame& last = run.page.frames.back();
  EXPECT_NE(last.row(last.cursor_row - 1).find("^C"), std::string::npos);
}

TEST(web_device, a_ctrl_break_typed_during_a_delay_acts_at_the_next_output) {
  page_fixture run;
  run.page.arrivals.push_back({start_ms + 150, "\x03"});
  const int exit_code = run_on_page(run, [] {
    while (lines_written < 100) {
      console::delay_ms(100);
      console::write_text(".");
      ++lines_written;
    }
  });
  EXPECT_EQ(exit_code, console::exit_ctrl_break);
  EXPECT_EQ(run.page.sleeps.size(), 2u);
  EXPECT_EQ(lines_written, 1);
}

}  // namespace

namespace {

// The frames that show the cursor at the place.
std::vector<sent_frame> frames_at(const fake_page& page, screen_place cursor) {
  std::vector<sent_frame> found;
  std::copy_if(page.frames.begin(), page.frames.end(), std::back_inserter(found),
               [&](const sent_frame& frame) {
                 return frame.cursor_column == cursor.column && frame.cursor_row == cursor.row;
               });
  return found;
}

TEST(web_device, frames_tell_the_scroll_count_and_where_the_typed_line_starts) {
  page_fixture run;
  run.page.arrivals.push_back({start_ms + 100, "1"});
  run.page.arrivals.push_back({start_ms + 200, "2\r"});
  const int exit_code = run_on_page(run, [] {
    for (int line = 0; line < 30; ++line) {
      console::write_text("Zeile");
      console::end_line();
    }
    console::write_text("Zahl: ");
    static_cast<void>(console::read_integer());
    console::write_text("Ende");
  });
  EXPECT_EQ(exit_code, 0);
  // Thirty lines from the first row scrolled the screen by six; the question waits on the
  // last row, and the frame of that wait is sent although only the line input began.
  const auto asked = frames_at(run.page, {7, 25});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().scroll_count, 6u);
  EXPECT_EQ(asked.back().line_start, (screen_place{7, 25}));
  const auto typed = frames_at(run.page, {8, 25});
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(typed.back().line_start, (screen_place{7, 25}));
  // The Enter ended the line input and scrolled once more.
  const sent_frame& last = run.page.frames.back();
  EXPECT_EQ(last.scroll_count, 7u);
  EXPECT_EQ(last.line_start, std::nullopt);
  EXPECT_EQ(last.row(24).substr(0, 8), "Zahl: 12");
}

TEST(web_device, a_line_input_scrolled_up_by_its_own_wrap_keeps_its_start) {
  page_fixture run;
  run.page.typed = std::string(20, '7');
  run.page.typed += '\x03';
  const int exit_code = run_on_page(run, [] {
    console::move_cursor(70, 25);
    static_cast<void>(console::read_integer());
  });
  EXPECT_EQ(exit_code, console::exit_ctrl_break);
  // Eleven characters fill the last row from column 70 and scroll it up: the start is a row
  // higher.
  const auto wrapped = frames_at(run.page, {5, 25});
  ASSERT_FALSE(wrapped.empty());
  EXPECT_EQ(wrapped.back().scroll_count, 1u);
  EXPECT_EQ(wrapped.back().line_start, (screen_place{70, 24}));
  // A Ctrl-Break ends the program, and no line is typed any more.
  EXPECT_EQ(run.page.frames.back().line_start, std::nullopt);
}

TEST(web_device, frames_carry_every_row_that_left_the_top_in_order_also_in_a_long_silent_listing) {
  page_fixture run;
  // Far more lines than the screen keeps, written between two frame times: a frame goes out
  // before the first of them would be forgotten.
  constexpr int lines = 3 * screen_model::kept_scrolled;
  for (int line = 1; line <= lines; ++line) {
    run.screen.write("Zeile " + std::to_string(line) + "\r\n");
    run.device.show(run.screen, false);
  }
  run.device.show(run.screen, true);
  std::vector<std::string> scrolled;
  for (const auto& frame : run.page.frames) {
    ASSERT_EQ(frame.scrolled_cells.size() % (2 * screen_model::columns), 0u);
    for (std::size_t at = 0; at < frame.scrolled_cells.size(); at += 2 * screen_model::columns) {
      std::string text;
      for (std::size_t i = 0; i < screen_model::columns; ++i) {
        text += static_cast<char>(frame.scrolled_cells[at + 2 * i]);
      }
      scrolled.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
  }
  // The 24 last lines and the empty row under them are still on the screen.
  const int gone = lines + 1 - screen_model::rows;
  ASSERT_EQ(scrolled.size(), static_cast<std::size_t>(gone));
  for (int line = 1; line <= gone; ++line) {
    EXPECT_EQ(scrolled[static_cast<std::size_t>(line - 1)], "Zeile " + std::to_string(line));
  }
}

}  // namespace
