// The headless device: keys from a byte stream, time virtual, and the final screen dumped as
// text, JSON or SVG when the program ends.
#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>

#include "console/device.hpp"
#include "device/key_queue.hpp"
#include "settings.hpp"
#include "system/standard_error.hpp"

namespace console::detail {

// Where the keystrokes come from: standard input, or a string in tests.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Fills up to `size` bytes, waiting for at least one; 0 at the end of the input.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // Puts back the last bytes read, which no key taken used, so that whoever reads on (the
  // program started next) gets them first. Where the source cannot go back (a pipe), only for
  // `another_program`: the rest of the input is then kept whole in a file of its own.
  virtual void give_back(std::string_view bytes, bool another_program) = 0;
  // True when give_back works without keeping the rest of the input (a file, a string).
  [[nodiscard]] virtual bool can_go_back() const = 0;
};

class string_source final : public byte_source {
 public:
  explicit string_source(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t size) override;
  void give_back(std::string_view bytes, bool another_program) override;
  [[nodiscard]] bool can_go_back() const override { return true; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// Standard input, read raw so that nothing is buffered ahead of the decoder.
class standard_input_source final : public byte_source {
 public:
  // The name starts the message when the rest of the input cannot be kept.
  explicit standard_input_source(std::string_view program_name = {})
      : program_name_(program_name) {}
  std::size_t read(char* buffer, std::size_t size) override;
  void give_back(std::string_view bytes, bool another_program) override;
  [[nodiscard]] bool can_go_back() const override;

 private:
  std::string_view program_name_;
};

class scripted_device final : public device {
 public:
  // The final screen goes to `out`, the messages to `messages`.
  scripted_device(byte_source& input, std::ostream& out, message_sink messages,
                  run_settings settings);

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override;
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override;
  void finish(const screen_model& screen, int exit_code) override;
  [[nodiscard]] bool dump_failed() const override { return dump_failed_; }
  void hand_over() override;

 private:
  // Decodes input until a key waits or the input has ended; true when a key waits.
  bool fill() {
    if (!events_.empty() || at_end_) {
      return !events_.empty();
    }
    return read_more();
  }
  bool read_more();
  void read_byte();
  // Takes the first waiting key with the bytes it came from.
  key_event pop_event();
  // Hands the bytes read but not taken back to the input, and starts decoding afresh.
  void give_back_unread(bool another_program);
  // Writes the scrolled-rows file; a failure is reported and fails the run like the dump's.
  void write_scrolled_rows();

  byte_source& input_;
  std::ostream& out_;
  message_sink messages_;
  run_settings settings_;
  key_decoder decoder_;
  key_queue events_;
  // The bytes read that no taken key used: those of each waiting key (counted in event_bytes_)
  // and the decoder's unfinished ones (unassigned_ at the end).
  std::string unread_;
  std::deque<std::size_t> event_bytes_;
  std::size_t unassigned_ = 0;
  char last_byte_ = 0;
  bool at_end_ = false;
  std::uint64_t elapsed_ms_ = 0;
  bool dump_failed_ = false;
  // The rows that scrolled off, as lines for the scrolled-rows file, and how many are noted.
  std::string scrolled_rows_;
  std::uint64_t scrolls_noted_ = 0;
};

}  // namespace console::detail
