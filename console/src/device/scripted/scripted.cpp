#include "device/scripted/scripted.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "posix/clock.hpp"
#include "posix/dump_output.hpp"
#include "posix/file_descriptor.hpp"
#include "picture/screen_dump.hpp"

namespace console::detail {

std::size_t string_source::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

std::size_t standard_input_source::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, size);
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      return 0;  // an unreadable input ends like an exhausted one
    }
  }
}

void string_source::give_back(std::string_view bytes, bool /*another_program*/) {
  position_ -= std::min(position_, bytes.size());
}

namespace {

// Copies the rest of standard input behind `first` into a memory file and makes that standard
// input, so that programs read it one after another. Beyond the limit, or when no copy can be
// made, the rest is dropped: standard input becomes empty rather than a pipe read half-way.
void keep_rest_of_input(std::string_view first, std::string_view program_name) {
  constexpr std::size_t limit = std::size_t{64} << 20;
  const owned_fd file(memfd_create("keys", MFD_CLOEXEC));
  bool whole = file.valid() && write_fully(file.get(), first);
  std::size_t kept = first.size();
  char buffer[4096];
  for (ssize_t count = 0; whole && (count = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
    if (count < 0) {
      whole = errno == EINTR;
      continue;
    }
    kept += static_cast<std::size_t>(count);
    whole = kept <= limit &&
            write_fully(file.get(), std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  // The copy on 0 is not closed when a program starts.
  const bool handed = file.valid() && lseek(file.get(), 0, SEEK_SET) == 0 &&
                      dup2(file.get(), STDIN_FILENO) == STDIN_FILENO;
  if (!handed) {
    const owned_fd nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
    dup2(nothing.get(), STDIN_FILENO);
  }
  if (!whole || !handed) {
    std::cerr << program_name
              << ": the input is longer than 64 MiB or cannot be kept: its rest is dropped\n";
  }
}

}  // namespace

bool standard_input_source::can_go_back() const {
  return lseek(STDIN_FILENO, 0, SEEK_CUR) >= 0;
}

void standard_input_source::give_back(std::string_view bytes, bool another_program) {
  // A file goes back to the first byte not taken; a pipe cannot.
  if (lseek(STDIN_FILENO, -static_cast<off_t>(bytes.size()), SEEK_CUR) >= 0) {
    return;
  }
  if (another_program) {
    keep_rest_of_input(bytes, program_name_);
  }
}

scripted_device::scripted_device(byte_source& input, std::ostream& out, std::ostream& err,
                                 run_settings settings)
    : input_(input), out_(out), err_(err), settings_(settings) {}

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
  decoder_ = key_decoder{};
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
  err_ << settings_.program_name << ": input ended while the program was waiting for a key\n";
}

void scripted_device::hand_over() {
  give_back_unread(true);
  // The other program's dump follows whatever this one has written.
  out_.flush();
  err_.flush();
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

void scripted_device::finish(const screen_model& screen, int exit_code) {
  show(screen, true);
  if (settings_.scrolled_rows_file != nullptr) {
    std::ofstream(settings_.scrolled_rows_file, std::ios::binary) << scrolled_rows_;
  }
  give_back_unread(false);  // a menu that started this program reads on from there
  const broken_pipe_ignored quiet;
  errno = 0;
  out_ << screen_dump(settings_.dump, screen, {elapsed_ms_, exit_code, settings_.program_name});
  out_.flush();
  if (!out_) {
    dump_failed_ = true;
    err_ << dump_failure_message(settings_.program_name, "the final screen", errno);
  }
}

}  // namespace console::detail
