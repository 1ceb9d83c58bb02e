// Turns the bytes a terminal sends into keys. Fed byte by byte with the time of arrival, it
// never reads a file itself, so every device and the tests share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace console {

struct key_event {
  enum class kind : std::uint8_t {
    character,   // code is the character (code page 437)
    extended,    // a key without a character; code is its scan code
    ctrl_break,  // Ctrl-C
  };
  kind type = kind::character;
  std::uint8_t code = 0;
  friend bool operator==(const key_event&, const key_event&) = default;
};

// One row of the key table: the bytes after ESC and the scan code they stand for.
struct key_sequence {
  std::string bytes;
  std::uint8_t scan_code;
};

// Every sequence the decoder knows, in one table (built once); a key's first sequence in it is
// the one the suite itself sends for that key.
const std::vector<key_sequence>& known_key_sequences();

class key_decoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
  static constexpr std::uint64_t escape_wait_ms = 25;

  struct options {
    // What a terminal sends besides keys, some unasked, is dropped: the bracketed-paste markers
    // ESC [ 200 ~ and ESC [ 201 ~ (the text between them counts as typed), and mouse reports,
    // ESC [ M and three bytes, or ESC [ < digits and semicolons, then M or m. Off, they are
    // keys as any other ESC that starts no known sequence.
    bool drop_terminal_reports = false;
  };

  key_decoder() = default;
  explicit key_decoder(options chosen) : options_(chosen) {}

  // Feeds one byte that arrived at `now_ms`; finished keys are appended to `out`.
  void feed(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out);
  // Gives up on a sequence whose wait is over (the terminal's timeout).
  void expire(std::uint64_t now_ms, std::vector<key_event>& out);
  // The input has ended: a held-back ESC sequence becomes its plain keys, a partial UTF-8
  // character is dropped.
  void finish(std::vector<key_event>& out);
  // Forgets what it holds back and where it stands, as new; the options stay.
  void reset() { *this = key_decoder{options_}; }

  // True while an escape sequence is held back, waiting for more bytes.
  [[nodiscard]] bool holding_escape() const { return in_escape_; }
  // When the held-back escape sequence expires.
  [[nodiscard]] std::uint64_t escape_deadline() const {
    return escape_started_ms_ + escape_wait_ms;
  }

 private:
  void feed_ground(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out);
  void feed_escape(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out);
  void feed_utf8(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out);
  void give_up_escape(std::uint64_t now_ms, std::vector<key_event>& out);

  options options_;
  bool in_escape_ = false;
  std::string escape_bytes_;  // bytes after the ESC
  std::uint64_t escape_started_ms_ = 0;
  bool after_carriage_return_ = false;
  // UTF-8 character in progress.
  char32_t utf8_value_ = 0;
  int utf8_missing_ = 0;
  int utf8_length_ = 0;
};

}  // namespace console
