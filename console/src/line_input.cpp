#include "line_input.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "console/keys.hpp"
#include "session.hpp"

namespace console::detail {

namespace {

using key::backspace;
using key::enter;
using key::escape;
constexpr std::uint8_t ctrl_s = key::ctrl('S');
constexpr std::uint8_t ctrl_a = key::ctrl('A');
constexpr std::uint8_t ctrl_d = key::ctrl('D');
constexpr std::uint8_t ctrl_f = key::ctrl('F');

// Where a character was echoed: its column, and its row counted from the screen's first
// row ever, so that it can still be found after the screen has scrolled.
struct echo_place {
  int column;
  std::uint64_t absolute_row;
};

class line_editor {
 public:
  explicit line_editor(session& s) : s_(s) {}

  void append(std::uint8_t character) {
    if (text_.size() >= line_capacity) {
      return;
    }
    places_[text_.size()] = {s_.screen.cursor_column(), absolute_row(s_.screen.cursor_row())};
    text_.push_back(static_cast<char>(character));
    s_.screen.write(character);
  }

  // Blanks the last character where it was echoed and puts the cursor there.
  void erase_last() {
    if (text_.empty()) {
      return;
    }
    text_.pop_back();
    const auto place = places_[text_.size()];
    const auto scrolled = s_.screen.scroll_count();
    if (place.absolute_row <= scrolled) {
      return;  // its row has scrolled off the screen
    }
    const auto row = static_cast<int>(place.absolute_row - scrolled);
    s_.screen.put(place.column, row, cell{' ', s_.screen.text_attribute()});
    s_.screen.move_cursor(place.column, row);
  }

  void erase_all() {
    while (!text_.empty()) {
      erase_last();
    }
  }

  // Copies up to `count` characters of the previous line, from the current length on.
  void copy_previous(std::size_t count) {
    const auto& previous = s_.previous_line;
    for (std::size_t i = 0; i < count && text_.size() < previous.size(); ++i) {
      append(static_cast<std::uint8_t>(previous[text_.size()]));
    }
  }

  std::string finish() {
    s_.screen.write('\r');
    s_.screen.write('\n');
    s_.previous_line = text_;
    return text_ + "\r\n";
  }

 private:
  std::uint64_t absolute_row(int row) const {
    return s_.screen.scroll_count() + static_cast<std::uint64_t>(row);
  }

  session& s_;
  std::string text_;
  std::array<echo_place, line_capacity> places_{};
};

// Tells the device where the line input starts while it runs, and that it has ended, however
// it ends (an Enter, or a Ctrl-Break that stops the program).
class line_input_notice {
 public:
  explicit line_input_notice(session& s) : s_(s) {
    s_.dev.line_input(
        line_start{s_.screen.cursor_column(),
                   s_.screen.scroll_count() + static_cast<std::uint64_t>(s_.screen.cursor_row())});
  }
  ~line_input_notice() { s_.dev.line_input(std::nullopt); }
  line_input_notice(const line_input_notice&) = delete;
  line_input_notice& operator=(const line_input_notice&) = delete;

 private:
  session& s_;
};

}  // namespace

std::string read_line() {
  line_editor editor(current());
  const line_input_notice notice(current());
  for (;;) {
    const auto key = next_key_event();
    if (key.type != key_event::kind::character) {
      continue;
    }
    switch (key.code) {
      case enter:
        return editor.finish();
      case backspace:
      case ctrl_s:
        editor.erase_last();
        break;
      case escape:
      case ctrl_a:
        editor.erase_all();
        break;
      case ctrl_d:
        editor.copy_previous(1);
        break;
      case ctrl_f:
        editor.copy_previous(line_capacity);
        break;
      default:
        if (key.code >= 32) {
          editor.append(key.code);
        }
    }
  }
}

}  // namespace console::detail
