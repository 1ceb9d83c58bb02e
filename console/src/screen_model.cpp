#include "console/screen_model.hpp"

#include <algorithm>

#include "console/colour.hpp"
#include "console/keys.hpp"

namespace console {

namespace {
// The control characters that move the cursor or ring when written.
constexpr std::uint8_t carriage_return = key::enter;
constexpr std::uint8_t line_feed_char = 10;
constexpr std::uint8_t backspace = key::backspace;
constexpr std::uint8_t bell = 7;

// The bytes that move the cursor or ring instead of showing a glyph.
bool is_control(std::uint8_t byte) {
  constexpr unsigned controls =
      (1u << carriage_return) | (1u << line_feed_char) | (1u << backspace) | (1u << bell);
  return byte <= carriage_return && ((controls >> byte) & 1u) != 0;
}
}  // namespace

screen_model::screen_model(std::uint8_t start_attribute)
    : text_attribute_(static_cast<std::uint8_t>(start_attribute & ~blink_bit)) {
  for (auto& row : lines_) {
    row.fill(cell{' ', start_attribute});
  }
}

int screen_model::line_index(int row) const {
  return (top_ + row - 1) & (ring - 1);
}

std::array<cell, screen_model::columns>& screen_model::line(int row) {
  const auto index = static_cast<std::size_t>(line_index(row));
  line_versions_[index] = static_cast<std::uint32_t>(version_);
  return lines_[index];
}

const std::array<cell, screen_model::columns>& screen_model::row_cells(int row) const {
  return lines_[static_cast<std::size_t>(line_index(row))];
}

const std::array<cell, screen_model::columns>* screen_model::scrolled_row(
    std::uint64_t number) const {
  if (number == 0 || number > scroll_count_ ||
      scroll_count_ - number >= std::uint64_t{kept_scrolled}) {
    return nullptr;
  }
  // It was the top row before that scroll; top_ has moved on by one slot per scroll since.
  const std::uint64_t back = scroll_count_ - number + 1;
  return &lines_[static_cast<std::size_t>((static_cast<std::uint64_t>(top_) + ring - back) &
                                          (ring - 1))];
}

const cell& screen_model::at(int column, int row) const {
  return row_cells(row)[static_cast<std::size_t>(column - 1)];
}

void screen_model::blank_line(int row) {
  // Copied whole from a blank row kept for the current attribute: scrolling is hot.
  if (blank_row_[0].attribute != text_attribute_) {
    blank_row_.fill(cell{' ', text_attribute_});
  }
  line(row) = blank_row_;
}

void screen_model::line_feed() {
  if (row_ < rows) {
    ++row_;
    return;
  }
  // The top row stays in its slot, kept as a scrolled row; the oldest kept one becomes row 25.
  top_ = (top_ + 1) & (ring - 1);
  blank_line(rows);
  ++scroll_count_;
}

void screen_model::put_glyph(std::uint8_t byte) {
  line(row_)[static_cast<std::size_t>(column_ - 1)] = cell{byte, text_attribute_};
  if (++column_ > columns) {
    column_ = 1;
    line_feed();
  }
}

void screen_model::write(std::string_view bytes) {
  ++version_;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (is_control(static_cast<std::uint8_t>(bytes[i]))) {
      write(static_cast<std::uint8_t>(bytes[i++]));
      continue;
    }
    // A run of glyphs up to the end of the row, stored in one sweep.
    const std::size_t room = static_cast<std::size_t>(columns - column_ + 1);
    const std::size_t limit = std::min(room, bytes.size() - i);
    cell* out = &line(row_)[static_cast<std::size_t>(column_ - 1)];
    const char* in = bytes.data() + i;
    // Kept in a local: the byte stores below could otherwise alias it and force a reload.
    const std::uint8_t attribute = text_attribute_;
    std::size_t run = 0;
    for (; run < limit; ++run) {
      const auto byte = static_cast<std::uint8_t>(in[run]);
      if (is_control(byte)) {
        break;
      }
      out[run] = cell{byte, attribute};
    }
    i += run;
    column_ += static_cast<int>(run);
    if (column_ > columns) {
      column_ = 1;
      line_feed();
    }
  }
}

void screen_model::write(std::uint8_t byte) {
  ++version_;
  switch (byte) {
    case carriage_return:
      column_ = 1;
      return;
    case line_feed_char:
      line_feed();
      return;
    case backspace:
      if (column_ > 1) {
        --column_;
      }
      return;
    case bell:
      ++beeps_;
      return;
    default:
      put_glyph(byte);
  }
}

void screen_model::clear() {
  ++version_;
  for (int row = 1; row <= rows; ++row) {
    blank_line(row);
  }
  column_ = 1;
  row_ = 1;
}

void screen_model::insert_line() {
  ++version_;
  for (int row = rows; row > row_; --row) {
    line(row) = line(row - 1);
  }
  blank_line(row_);
}

void screen_model::move_cursor(int column, int row) {
  if (column < 1 || column > columns || row < 1 || row > rows) {
    return;
  }
  ++version_;
  column_ = column;
  row_ = row;
}

void screen_model::set_text_colour(std::uint8_t colour) {
  const auto background = static_cast<std::uint8_t>(text_attribute_ & background_mask);
  const auto blink = colour >= blinking_colours ? blink_bit : std::uint8_t{0};
  text_attribute_ = static_cast<std::uint8_t>(background | (colour & foreground_mask) | blink);
}

void screen_model::set_background(std::uint8_t colour) {
  text_attribute_ = static_cast<std::uint8_t>((text_attribute_ & ~background_mask) |
                                              ((colour << background_shift) & background_mask));
}

void screen_model::follow(const screen_model& other) {
  // Only the other's screen rows and the rows it scrolled off since can have changed, unless
  // the two are too far apart: then every slot is looked at.
  const std::uint64_t scrolled = other.scroll_count_ - scroll_count_;
  const bool near =
      other.scroll_count_ >= scroll_count_ && scrolled <= std::uint64_t{kept_scrolled};
  const int first = near ? other.top_ - static_cast<int>(scrolled) : 0;
  const int slots = near ? rows + static_cast<int>(scrolled) : ring;
  for (int slot = 0; slot < slots; ++slot) {
    const auto i = static_cast<std::size_t>((first + slot) & (ring - 1));
    if (line_versions_[i] != other.line_versions_[i]) {
      lines_[i] = other.lines_[i];
      line_versions_[i] = other.line_versions_[i];
    }
  }
  blank_row_ = other.blank_row_;
  top_ = other.top_;
  column_ = other.column_;
  row_ = other.row_;
  text_attribute_ = other.text_attribute_;
  scroll_count_ = other.scroll_count_;
  version_ = other.version_;
  beeps_ = other.beeps_;
}

void screen_model::put(int column, int row, cell value) {
  ++version_;
  line(row)[static_cast<std::size_t>(column - 1)] = value;
}

}  // namespace console
