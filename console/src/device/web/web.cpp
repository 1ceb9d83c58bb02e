/*
 * Passes the program's screen to the page and the page's typed bytes to the program. A show
 * compares the screen with what was last sent, and the pacer decides whether a change goes out now
 * or waits for a later call. Sending packs the cells and the rows scrolled off since, then records
 * that state for the next comparison. Input is drained from the page into the device loop, which
 * hands out the key events and breaks.
 */
#include "device/web/web.hpp"

#include "system/clock.hpp"

namespace console::detail {

web_device::web_device(run_settings settings, web_page& page, millisecond_clock& clock)
    : settings_(settings), page_(page), clock_(clock) {}

std::uint8_t web_device::start_attribute() const {
  return settings_.start_attribute;
}

namespace {

void append_cells(std::vector<std::uint8_t>& out,
                  const std::array<cell, screen_model::columns>& row) {
  for (const auto& c : row) {
    out.push_back(c.character);
    out.push_back(c.attribute);
  }
}

}  // namespace

void web_device::send(const screen_model& screen) {
  std::size_t i = 0;
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (const auto& c : screen.row_cells(row)) {
      cells_[i++] = c.character;
      cells_[i++] = c.attribute;
    }
  }
  scrolled_cells_.clear();
  // A row the screen no longer keeps (more left in one write than it holds) goes as blanks.
  const std::array<cell, screen_model::columns> lost_row{};
  // Scrolled rows count from 1: with 3 sent before and a count of 5, rows 4 and 5 go out, oldest
  // first.
  for (std::uint64_t n = shown_scroll_count_ + 1; n <= screen.scroll_count(); ++n) {
    const auto* row = screen.scrolled_row(n);
    append_cells(scrolled_cells_, row != nullptr ? *row : lost_row);
  }
  page_.show({cells_, screen.cursor_column(), screen.cursor_row(), screen.text_attribute(),
              screen.beeps(), elapsed_ms_, screen.scroll_count(), line_start_on(screen),
              scrolled_cells_});
  shown_scroll_count_ = screen.scroll_count();
  shown_version_ = screen.version();
  shown_column_ = screen.cursor_column();
  shown_row_ = screen.cursor_row();
  shown_line_start_ = line_start_;
}

std::optional<screen_place> web_device::line_start_on(const screen_model& screen) const {
  if (!line_start_) {
    return std::nullopt;
  }
  // A start scrolled off the top leaves the line's rest from the top row on.
  const std::uint64_t scrolled = screen.scroll_count();
  // With 28 rows scrolled off, a start in absolute row 28 is gone and becomes column 1, row 1; one
  // in row 30 is now in row 2.
  if (line_start_->absolute_row <= scrolled) {
    return screen_place{1, 1};
  }
  return screen_place{line_start_->column, static_cast<int>(line_start_->absolute_row - scrolled)};
}

void web_device::show(const screen_model& screen, bool now) {
  // Before the first frame the shown version is empty and so differs from any version: the first
  // call counts as a change.
  const bool changed = screen.version() != shown_version_ ||
                       screen.cursor_column() != shown_column_ ||
                       screen.cursor_row() != shown_row_ || line_start_ != shown_line_start_;
  if (!changed) {
    return;
  }
  const bool line_just_ended = screen.cursor_column() == 1;
  const bool rows_about_to_be_lost = screen.scroll_count() - shown_scroll_count_ >= scroll_limit;
  if (now || frames_.frame_due() || rows_about_to_be_lost ||
      (line_just_ended && frames_.early_frame_allowed())) {
    send(screen);
    frames_.frame_drawn();
  }
  if (!now && page_let_in_.frame_due()) {
    // A busy program lets the page's messages in once an interval, so that a Ctrl-Break typed
    // meanwhile reaches its next output.
    page_let_in_.frame_drawn();
    page_.yield();
  }
}

void web_device::feed_without_waiting() {
  char buffer[256];
  for (std::size_t count = page_.take_input(buffer); count > 0; count = page_.take_input(buffer)) {
    loop_.feed(std::string_view(buffer, count));
  }
}

bool web_device::wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) {
  return page_.wait_for_input(timeout_ms, settled);
}

std::optional<key_event> web_device::next_event() {
  return loop_.next_event();
}

bool web_device::event_waiting() {
  return loop_.event_waiting();
}

bool web_device::take_break() {
  return loop_.take_break();
}

// Bytes still held by the page are fed in first, so that they are discarded too.
void web_device::discard_keys() {
  feed_without_waiting();
  loop_.discard_keys();
}

void web_device::sleep_ms(std::uint16_t milliseconds) {
  // Adds up the delays asked for, not measured time; the page gets the sum with the next frame.
  elapsed_ms_ += milliseconds;
  page_.sleep(milliseconds);
}

time_of_day web_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void web_device::finish(const screen_model& screen, int exit_code) {
  line_start_.reset();  // no line is typed once the program has ended
  // Sent without asking the pacer, so that a change a show held back still reaches the page before
  // it is told of the end.
  send(screen);
  page_.finish(exit_code);
}

}  // namespace console::detail
