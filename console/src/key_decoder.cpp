/*
 * Turns the bytes a terminal sends into key events, one byte at a time. Outside an escape sequence
 * a byte is a key, a control or part of a UTF-8 character; after an ESC the bytes are collected
 * until they form a known key or a terminal report, can no longer become one, or run out of time.
 * Bytes that come to nothing are replayed as keys of their own. The decoder has no clock: a lone
 * Esc comes out only when a later call brings a time past the deadline, or at the finish.
 */
#include "console/key_decoder.hpp"

#include <algorithm>
#include <string_view>

#include "console/cp437.hpp"
#include "console/keys.hpp"

namespace console {

namespace {

using key::backspace;
using key::enter;
using key::escape;
using namespace scan_code;
constexpr std::uint8_t ctrl_c = key::ctrl('C');
// Bytes a terminal sends that are not key codes themselves.
constexpr std::uint8_t line_feed_byte = 0x0A;
constexpr std::uint8_t delete_byte = 0x7F;

struct base_sequence {
  // What follows the ESC; the ESC itself is stored neither here nor in the bytes collected while
  // decoding.
  const char* bytes;
  std::uint8_t scan_code;
  const char* sent_by;  // which terminals send it
};

// A key's first sequence here is the one the suite sends for it itself: the page's keys are
// made from it by the web build.
// clang-format off
constexpr base_sequence base_sequences[] = {
    {"[A", up, "every terminal, normal cursor mode"},
    {"[B", down, "every terminal, normal cursor mode"},
    {"[C", right, "every terminal, normal cursor mode"},
    {"[D", left, "every terminal, normal cursor mode"},
    {"[H", home, "xterm and its kin"},
    {"[F", end, "xterm and its kin"},
    {"OA", up, "application cursor mode"},
    {"OB", down, "application cursor mode"},
    {"OC", right, "application cursor mode"},
    {"OD", left, "application cursor mode"},
    {"OH", home, "application cursor mode"},
    {"OF", end, "application cursor mode"},
    {"[1~", home, "VT220 style, tmux, screen, the Linux console"},
    {"[2~", insert, "VT220 style"},
    {"[3~", del, "VT220 style"},
    {"[4~", end, "VT220 style, tmux, screen, the Linux console"},
    {"[5~", page_up, "VT220 style"},
    {"[6~", page_down, "VT220 style"},
    {"[7~", home, "rxvt"},
    {"[8~", end, "rxvt"},
    {"OP", f1, "xterm and its kin"},
    {"OQ", f2, "xterm and its kin"},
    {"OR", f3, "xterm and its kin"},
    {"OS", f4, "xterm and its kin"},
    {"[11~", f1, "rxvt, older xterm"},
    {"[12~", f2, "rxvt, older xterm"},
    {"[13~", f3, "rxvt, older xterm"},
    {"[14~", f4, "rxvt, older xterm"},
    {"[15~", f5, "VT220 style"},
    {"[[A", f1, "the Linux console"},
    {"[[B", f2, "the Linux console"},
    {"[[C", f3, "the Linux console"},
    {"[[D", f4, "the Linux console"},
    {"[[E", f5, "the Linux console"},
    {"[17~", f6, "VT220 style"},
    {"[18~", f7, "VT220 style"},
    {"[19~", f8, "VT220 style"},
    {"[20~", f9, "VT220 style"},
    {"[21~", f10, "VT220 style"},
    // Keys the suite does not use: as keys without a character, line input passes over them
    // instead of taking an Esc that would erase the line.
    {"[23~", f11, "VT220 style"},
    {"[24~", f12, "VT220 style"},
    {"[Z", shift_tab, "xterm and its kin"},
};
// clang-format on

// A key held with Shift, Alt or Ctrl comes as "[1;<m>A" or "[3;<m>~"; it counts as the key.
void add_modified_forms(const std::string& bytes, std::uint8_t scan_code,
                        std::vector<key_sequence>& table) {
  // Only sequences with a single "[" have modified forms here: "OA" and "[[A" add nothing.
  if (bytes.size() < 2 || bytes[0] != '[' || bytes[1] == '[') {
    return;
  }
  // "[3~" gives "[3;2~" to "[3;8~", and "[A" gives "[1;2A" to "[1;8A".
  for (char modifier = '2'; modifier <= '8'; ++modifier) {
    std::string modified;
    if (bytes.back() == '~') {
      modified = bytes.substr(0, bytes.size() - 1) + ';' + modifier + '~';
    } else {
      modified = std::string("[1;") + modifier + bytes.back();
    }
    table.push_back({modified, scan_code});
  }
}

std::vector<key_sequence> build_table() {
  std::vector<key_sequence> table;
  for (const auto& entry : base_sequences) {
    table.push_back({entry.bytes, entry.scan_code});
  }
  for (const auto& entry : base_sequences) {
    add_modified_forms(entry.bytes, entry.scan_code, table);
  }
  // F1-F4 with a modifier, as xterm sends them.
  for (const auto* bytes : {"[P", "[Q", "[R", "[S"}) {
    // 'R' is two past 'P', so "[R" counts as f1 + 2; this needs the scan codes of F1 to F4 to be
    // consecutive. Only the modified forms, such as "[1;5R", enter the table, not "[R" itself.
    add_modified_forms(bytes, static_cast<std::uint8_t>(f1 + (bytes[1] - 'P')), table);
  }
  return table;
}

key_event character(std::uint8_t code) {
  return {key_event::kind::character, code};
}

// A prefix may still become a report with more bytes, so the decoder must go on collecting.
enum class report_match { none, prefix, whole };

report_match match_of(bool whole, bool prefix) {
  if (whole) {
    return report_match::whole;
  }
  return prefix ? report_match::prefix : report_match::none;
}

// ESC [ M and three bytes of any value: an X10 mouse report.
report_match x10_mouse_report(std::string_view bytes) {
  constexpr std::string_view start = "[M";
  constexpr std::size_t length = start.size() + 3;
  if (bytes.size() <= start.size()) {
    return match_of(false, start.starts_with(bytes));
  }
  // Five bytes make the report whole, three or four are a prefix. The last three are not looked
  // at, so even an ESC or a Ctrl-C among them belongs to the report.
  return match_of(bytes.starts_with(start) && bytes.size() == length,
                  bytes.starts_with(start) && bytes.size() < length);
}

// ESC [ < button ; column ; row, then M (pressed) or m (released): an SGR mouse report.
report_match sgr_mouse_report(std::string_view bytes) {
  constexpr std::string_view start = "[<";
  constexpr std::size_t longest = 32;  // far beyond any real report's numbers
  if (bytes.size() <= start.size()) {
    return match_of(false, start.starts_with(bytes));
  }
  // The limit keeps an endless run of digits from being held back as a prefix.
  if (!bytes.starts_with(start) || bytes.size() > longest) {
    return report_match::none;
  }
  // All between the start and the last byte. "[<0;12;5M" leaves "0;12;5" and ends in M: whole.
  // "[<0;12" leaves "0;1" and ends in a digit: a prefix.
  const std::string_view numbers = bytes.substr(start.size(), bytes.size() - start.size() - 1);
  const bool all_numbers = std::all_of(numbers.begin(), numbers.end(),
                                       [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
  const char last = bytes.back();
  const bool last_is_number = (last >= '0' && last <= '9') || last == ';';
  return match_of(all_numbers && (last == 'M' || last == 'm'), all_numbers && last_is_number);
}

// The bracketed-paste markers.
report_match paste_marker(std::string_view bytes) {
  bool prefix = false;
  for (const std::string_view marker : {"[200~", "[201~"}) {
    if (bytes == marker) {
      return report_match::whole;
    }
    prefix = prefix || marker.starts_with(bytes);
  }
  return match_of(false, prefix);
}

report_match terminal_report(std::string_view bytes) {
  bool prefix = false;
  // After "[" the reports part ways at the next byte ('2', 'M' or '<'), so no two can be whole at
  // once.
  for (const auto match : {paste_marker(bytes), x10_mouse_report(bytes), sgr_mouse_report(bytes)}) {
    if (match == report_match::whole) {
      return match;
    }
    prefix = prefix || match == report_match::prefix;
  }
  return match_of(false, prefix);
}

}  // namespace

const std::vector<key_sequence>& known_key_sequences() {
  static const std::vector<key_sequence> table = build_table();
  return table;
}

void key_decoder::feed(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out) {
  // A byte that comes too late does not belong to the sequence, which is given up first. The
  // replay can itself begin a new escape, so the state is read again below.
  if (in_escape_ && now_ms >= escape_deadline()) {
    give_up_escape(now_ms, out);
  }
  if (in_escape_) {
    feed_escape(byte, now_ms, out);
  } else {
    feed_ground(byte, now_ms, out);
  }
}

void key_decoder::feed_ground(std::uint8_t byte, std::uint64_t now_ms,
                              std::vector<key_event>& out) {
  // The mark holds for the very next byte only: CR LF is one Enter, but CR, a letter and LF are
  // two.
  const bool follows_carriage_return = after_carriage_return_;
  after_carriage_return_ = false;
  // While a character is incomplete, bytes below 0x80 go this way too, so that the broken
  // character is dropped before an ESC or a key is acted on.
  if (byte >= 0x80 || utf8_missing_ > 0) {
    feed_utf8(byte, now_ms, out);
    return;
  }
  switch (byte) {
    case escape:
      in_escape_ = true;
      escape_bytes_.clear();
      escape_started_ms_ = now_ms;
      return;
    case ctrl_c:
      out.push_back({key_event::kind::ctrl_break, 0});
      return;
    case enter:
      after_carriage_return_ = true;
      out.push_back(character(enter));
      return;
    case line_feed_byte:
      if (!follows_carriage_return) {
        out.push_back(character(enter));
      }
      return;
    case backspace:
    case delete_byte:
      out.push_back(character(backspace));
      return;
    default:
      out.push_back(character(byte));
  }
}

void key_decoder::feed_escape(std::uint8_t byte, std::uint64_t now_ms,
                              std::vector<key_event>& out) {
  escape_bytes_.push_back(static_cast<char>(byte));
  bool is_prefix = false;
  // With the option off, "[200~" is no known key: it is given up at "[200" and comes out as Esc
  // and five characters.
  if (options_.drop_terminal_reports) {
    const auto report = terminal_report(escape_bytes_);
    if (report == report_match::whole) {
      in_escape_ = false;
      after_carriage_return_ = false;
      escape_bytes_.clear();
      return;
    }
    is_prefix = report == report_match::prefix;
  }
  // Searched even when a report has matched as a prefix: "[20" can become the paste marker "[200~"
  // or F9's "[20~".
  for (const auto& entry : known_key_sequences()) {
    if (entry.bytes == escape_bytes_) {
      in_escape_ = false;
      after_carriage_return_ = false;
      out.push_back({key_event::kind::extended, entry.scan_code});
      return;
    }
    if (entry.bytes.starts_with(escape_bytes_)) {
      is_prefix = true;
    }
  }
  if (!is_prefix) {
    // No need to wait for the deadline: after "[x" nothing can match, so Esc, '[' and 'x' come out
    // at once.
    give_up_escape(now_ms, out);
  }
}

void key_decoder::give_up_escape(std::uint64_t now_ms, std::vector<key_event>& out) {
  // Not a known key: the ESC is the Esc key and the bytes after it are keys of their own.
  in_escape_ = false;
  // The state is reset and the bytes are moved out before the replay, because feed() may meet an
  // ESC among them and start collecting anew. Each round uses up one ESC, so the recursion ends.
  after_carriage_return_ = false;
  out.push_back(character(escape));
  const std::string rest = std::move(escape_bytes_);
  escape_bytes_.clear();
  for (const char byte : rest) {
    feed(static_cast<std::uint8_t>(byte), now_ms, out);
  }
}

void key_decoder::feed_utf8(std::uint8_t byte, std::uint64_t now_ms, std::vector<key_event>& out) {
  if (utf8_missing_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes 3 * 64 + 0x29 =
      // 0xE9.
      utf8_value_ = (utf8_value_ << 6) | (byte & 0x3Fu);
      if (--utf8_missing_ == 0) {
        // Indexed by length, the least value that needs that many bytes. 0xC0 0xAF would give
        // 0x2F, below 0x80, and is refused as overlong; so are surrogates and values past
        // 0x10FFFF. A character without a CP437 code gives no event either.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool well_formed = utf8_value_ >= smallest[utf8_length_] && utf8_value_ <= 0x10FFFF &&
                                 (utf8_value_ < 0xD800 || utf8_value_ > 0xDFFF);
        if (const auto code = unicode_to_cp437(utf8_value_); well_formed && code) {
          out.push_back(character(*code));
        }
      }
      return;
    }
    // The character broke off: drop it and take this byte afresh.
    utf8_missing_ = 0;
    // The count is zero by now, so this cannot come back here for the same break: 0xC3 followed by
    // 'a' gives just 'a'.
    feed_ground(byte, now_ms, out);
    return;
  }
  // The lead byte's high bits tell the length and its low bits begin the value. Left over are
  // stray continuation bytes and 0xF8 and above.
  if ((byte & 0xE0) == 0xC0) {
    utf8_length_ = 2;
    utf8_value_ = byte & 0x1Fu;
  } else if ((byte & 0xF0) == 0xE0) {
    utf8_length_ = 3;
    utf8_value_ = byte & 0x0Fu;
  } else if ((byte & 0xF8) == 0xF0) {
    utf8_length_ = 4;
    utf8_value_ = byte & 0x07u;
  } else {
    return;  // a byte that cannot begin a character is dropped
  }
  utf8_missing_ = utf8_length_ - 1;
}

void key_decoder::expire(std::uint64_t now_ms, std::vector<key_event>& out) {
  // Lets a lone Esc come out when no further byte arrives to push it.
  if (in_escape_ && now_ms >= escape_deadline()) {
    give_up_escape(now_ms, out);
  }
}

void key_decoder::finish(std::vector<key_event>& out) {
  while (in_escape_) {  // the bytes given up may end in a new ESC
    // The deadline serves as the time, since the caller gives none.
    give_up_escape(escape_deadline(), out);
  }
  // A character cut off by the end of input gives no event.
  utf8_missing_ = 0;
}

}  // namespace console
