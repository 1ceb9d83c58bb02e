// The headless device: keys from a byte stream, time virtual, and the final screen dumped as
// text or JSON when the program ends.
#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>

#include "console/device.hpp"
#include "settings.hpp"

namespace console::detail {

// Where the keystrokes come from: standard input, or a string in tests.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Fills up to `size` bytes, waiting for at least one; 0 at the end of the input.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

class string_source final : public byte_source {
 public:
  explicit string_source(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// Standard input, read with read(2) so that nothing is buffered ahead of the decoder.
class standard_input_source final : public byte_source {
 public:
  std::size_t read(char* buffer, std::size_t size) override;
};

class scripted_device final : public device {
 public:
  scripted_device(byte_source& input, std::ostream& out, std::ostream& err, run_settings settings);

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model&, bool) override {}
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override;
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override;
  void finish(const screen_model& screen, int exit_code) override;

 private:
  // Decodes input until a key waits or the input has ended; true when a key waits.
  bool fill() {
    if (!events_.empty() || at_end_) {
      return !events_.empty();
    }
    return read_more();
  }
  bool read_more();

  byte_source& input_;
  std::ostream& out_;
  std::ostream& err_;
  run_settings settings_;
  key_decoder decoder_;
  std::deque<key_event> events_;
  bool at_end_ = false;
  std::uint64_t elapsed_ms_ = 0;
};

}  // namespace console::detail
