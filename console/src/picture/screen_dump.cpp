/*
 * Turns a finished screen model into text, JSON or SVG. Glyphs pass through one code page 437 to
 * UTF-8 conversion, which the text and JSON forms and the single-row record share, while SVG is
 * handed on to svg_dump. Nothing here changes the model, so the forms can be produced in any
 * order.
 */
#include "picture/screen_dump.hpp"

#include "console/cp437.hpp"
#include "picture/svg_dump.hpp"

namespace console::detail {

namespace {

using row_cells = std::array<cell, screen_model::columns>;

std::string row_text(const row_cells& cells) {
  std::string text;
  for (const auto& c : cells) {
    append_utf8(text, cp437_to_unicode(c.character));
  }
  return text;
}

std::string row_text(const screen_model& screen, int row) {
  return row_text(screen.row_cells(row));
}

void append_attributes(std::string& out, const row_cells& cells) {
  // The high four bits come first, so attribute 0x1F becomes "1f" and a row always gives two
  // digits a cell.
  static constexpr char hex[] = "0123456789abcdef";
  for (const auto& c : cells) {
    out.push_back(hex[c.attribute >> 4]);
    out.push_back(hex[c.attribute & 0xF]);
  }
}

void append_json_string(std::string& out, const std::string& utf8) {
  out.push_back('"');
  // Going byte by byte is enough: every byte of a multi-byte UTF-8 character is 0x80 or above, so
  // none can pass for a quote or backslash.
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::string text_dump(const screen_model& screen) {
  std::string dump;
  for (int row = 1; row <= screen_model::rows; ++row) {
    std::string text = row_text(screen, row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased
    // and an empty line remains.
    text.erase(text.find_last_not_of(' ') + 1);
    dump += text;
    dump.push_back('\n');
  }
  return dump;
}

std::string json_dump(const screen_model& screen, const dump_facts& facts) {
  std::string out = "{\"rows\": [";
  for (int row = 1; row <= screen_model::rows; ++row) {
    out += row > 1 ? ", " : "";
    append_json_string(out, row_text(screen, row));
  }
  out += "], \"attributes\": [";
  for (int row = 1; row <= screen_model::rows; ++row) {
    out += row > 1 ? ", \"" : "\"";
    append_attributes(out, screen.row_cells(row));
    out.push_back('"');
  }
  out += "], \"cursor\": [" + std::to_string(screen.cursor_column()) + ", " +
         std::to_string(screen.cursor_row()) + "]";
  // Decimal, unlike the hex of the rows' attributes: 0x1F is written as 31.
  out += ", \"text_attribute\": " + std::to_string(screen.text_attribute());
  out += ", \"elapsed_ms\": " + std::to_string(facts.elapsed_ms);
  out += ", \"beeps\": " + std::to_string(screen.beeps());
  out += ", \"exit_code\": " + std::to_string(facts.exit_code) + "}\n";
  return out;
}

std::string row_line(const row_cells& cells) {
  std::string line = row_text(cells);
  line.push_back('\t');
  append_attributes(line, cells);
  line.push_back('\n');
  return line;
}

std::string screen_dump(dump_format format, const screen_model& screen, const dump_facts& facts) {
  switch (format) {
    case dump_format::json:
      return json_dump(screen, facts);
    case dump_format::svg:
      return svg_dump(screen, facts.program_name);
    case dump_format::text:
      break;
  }
  return text_dump(screen);
}

}  // namespace console::detail
