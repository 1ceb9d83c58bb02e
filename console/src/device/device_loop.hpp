// The device loop that the terminal and the web device share: the bytes a device reads are
// decoded into keys, a lone Esc becomes the Esc key once its wait is over, a Ctrl-Break counts
// once every key before it has been taken, and in between the loop waits for more bytes. The
// device brings its bytes, its way of waiting for them and its clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key_decoder.hpp"
#include "device/key_queue.hpp"
#include "device/millisecond_clock.hpp"

namespace console::detail {

// What a device gives its loop: the bytes, fed to the loop with device_loop::feed, and the
// wait for them.
class byte_input {
 public:
  virtual ~byte_input() = default;
  // Feeds what the device has already got, and never waits: the bytes typed so far, or on a
  // terminal a Ctrl-C its signal watcher noted. The loop calls it before every answer, so that
  // a key or a Ctrl-Break that came meanwhile counts
  // (device_loop.takes_a_ctrl_c_noted_without_waiting_for_it).
  virtual void feed_without_waiting() = 0;
  // Waits until bytes can be read, or until the timeout is over (none: no limit); true when
  // they can be read. It may end early without bytes (a Ctrl-C noted). `settled`: the program
  // waits for a key and has taken every key typed, none held back as the start of an escape
  // sequence.
  virtual bool wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) = 0;
  // Reads and feeds the bytes that wait_for_bytes found.
  virtual void read_bytes() = 0;
};

class device_loop {
 public:
  // How long event_waiting looks for a key before it answers no, so that a polling loop idles.
  static constexpr std::uint64_t key_poll_ms = 10;

  // The decoder's options: a terminal drops the reports it sends besides keys.
  device_loop(byte_input& input, millisecond_clock& clock, key_decoder::options decoding = {})
      : input_(input), clock_(clock), decoder_(decoding) {}

  // For the device: bytes that have just arrived, decoded at the clock's time.
  void feed(std::string_view bytes);
  // The same, for bytes that arrived at that time of the clock.
  void feed(std::string_view bytes, std::uint64_t arrived_ms);
  // For the device: the input has ended for good; a held-back sequence becomes its keys.
  void end_input();

  // What the device's interface asks (console/device.hpp).
  std::optional<key_event> next_event();
  bool event_waiting();
  [[nodiscard]] bool input_ended() const { return ended_ && events_.empty(); }
  bool take_break();
  // Throws away the keys decoded and the bytes held back; what the device still holds is its
  // own to throw away.
  void discard_keys();

 private:
  void take(const std::vector<key_event>& decoded);
  // Gives up a held-back escape sequence whose wait is over.
  void expire_escape();

  byte_input& input_;
  millisecond_clock& clock_;
  key_decoder decoder_;
  key_queue events_;
  bool ended_ = false;
};

}  // namespace console::detail
