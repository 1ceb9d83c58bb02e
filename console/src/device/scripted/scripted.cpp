#include "device/scripted/scripted.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "picture/screen_dump.hpp"
#include "system/clock.hpp"
#include "system/dump_output.hpp"
#include "system/standard_input.hpp"

namespace console::detail {

std::size_t string_source::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void string_source::give_back(std::string_view bytes, bool /*another_program*/) {
  position_ -= std::min(position_, bytes.size());
}

std::size_t standard_input_source::read(char* buffer, std::size_t size) {
  return read_standard_input(buffer, size);
}

bool standard_input_source::can_go_back() const {
  return standard_input_can_go_back();
}

void standard_input_source::give_back(std::string_view bytes, bool another_program) {
  // A file goes back to the first byte not taken; a pipe cannot.
  if (step_standard_input_back(bytes.size())) {
    return;
  }
  if (another_program && !keep_rest_of_standard_input(bytes)) {
    report_to_standard_error(program_name_,
                             "the input is longer than 64 MiB or cannot be kept: its rest is "
                             "dropped");
  }
}

scripted_device::scripted_device(byte_source& input, std::ostream& out, message_sink messages,
                                 run_settings settings)
    : input_(input), out_(out), messages_(messages), settings_(settings) {}

std::uint8_t scripted_device::start_attribute() const {
  return settings_.start_attribute;
}

bool scripted_device::read_more() {
  while (events_.empty() && !at_end_) {
    read_byte();
  }
  return !events_.empty();
}

void scripted_device::read_byte() {
  // One byte at a time: nothing is read past the key looked for, and what was read but not
  // taken can be given back to a program started from this one.
  std::vector<key_event> decoded;
  char byte = 0;
  if (input_.read(&byte, 1) == 0) {
    at_end_ = true;
    decoder_.finish(decoded);
  } else {
    unread_.push_back(byte);
    ++unassigned_;
    // No clock: a byte stream decodes the same however its bytes arrive.
    decoder_.feed(static_cast<std::uint8_t>(byte), 0, decoded);
  }
  if (decoded.empty() && byte == '\n' && last_byte_ == '\r' && unassigned_ == 1) {
    // The LF of a CR LF belongs to the Enter before it.
    unassigned_ = 0;
    if (event_bytes_.empty()) {
      unread_.pop_back();
    } else {
      ++event_bytes_.back();
    }
  }
  last_byte_ = byte;
  for (const auto& event : decoded) {
    events_.push_back(event);
    event_bytes_.push_back(unassigned_);
    unassigned_ = 0;
  }
}

key_event scripted_device::pop_event() {
  const key_event event = events_.front();
  unread_.erase(0, event_bytes_.front());
  events_.pop_front();
  event_bytes_.pop_front();
  return event;
}

void scripted_device::give_back_unread(bool another_program) {
  // An LF that ends the last Enter is not the next program's key. Looked for only where the
  // byte can be given back, or the rest is kept anyway: never waiting on an open pipe at the end.
  if (last_byte_ == '\r' && !at_end_ && (another_program || input_.can_go_back())) {
    read_byte();
  }
  input_.give_back(unread_, another_program);
  unread_.clear();
  events_.clear();
  event_bytes_.clear();
  unassigned_ = 0;
  decoder_.reset();
}

std::optional<key_event> scripted_device::next_event() {
  if (!fill()) {
    return std::nullopt;
  }
  return pop_event();
}

bool scripted_device::event_waiting() {
  return fill();
}

bool scripted_device::input_ended() const {
  return at_end_ && events_.empty();
}

bool scripted_device::take_break() {
  if (fill() && ctrl_break_first(events_)) {
    pop_event();
    return true;
  }
  return false;
}

void scripted_device::discard_keys() {
  while (!events_.empty()) {
    pop_event();
  }
}

void scripted_device::sleep_ms(std::uint16_t milliseconds) {
  elapsed_ms_ += milliseconds;
}

time_of_day scripted_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void scripted_device::report_input_ended() {
  messages_.report(settings_.program_name, "input ended while the program was waiting for a key");
}

void scripted_device::hand_over() {
  give_back_unread(true);
  // The other program's dump follows whatever this one has written.
  out_.flush();
}

void scripted_device::show(const screen_model& screen, bool /*now*/) {
  if (settings_.scrolled_rows_file == nullptr) {
    return;
  }
  for (; scrolls_noted_ < screen.scroll_count(); ++scrolls_noted_) {
    const auto* row = screen.scrolled_row(scrolls_noted_ + 1);
    scrolled_rows_ += row != nullptr ? row_line(*row) : std::string("?\n");
  }
}

void scripted_device::write_scrolled_rows() {
  errno = 0;
  std::ofstream file(settings_.scrolled_rows_file, std::ios::binary);
  file << scrolled_rows_;
  file.close();
  if (!file) {
    dump_failed_ = true;
    messages_.report(
        settings_.program_name,
        write_failure_message("the scrolled rows", settings_.scrolled_rows_file, errno));
  }
}

void scripted_device::finish(const screen_model& screen, int exit_code) {
  show(screen, true);
  if (settings_.scrolled_rows_file != nullptr) {
    write_scrolled_rows();
  }
  give_back_unread(false);  // a menu that started this program reads on from there
  const broken_pipe_ignored quiet;
  errno = 0;
  out_ << screen_dump(settings_.dump, screen, {elapsed_ms_, exit_code, settings_.program_name});
  out_.flush();
  if (!out_) {
    dump_failed_ = true;
    messages_.report(settings_.program_name,
                     write_failure_message("the final screen", "standard output", errno));
  }
}

}  // namespace console::detail
