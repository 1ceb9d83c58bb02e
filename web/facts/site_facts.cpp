// The console library's facts that the page shares (its ending words among them), as one JSON
// text: the web build runs this
// module under node (write_site_facts.mjs), which writes the page's modules from it, so that
// every fact comes from the code that the programs themselves run. site_decode lets the page's
// tests read bytes with the library's own key decoder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "console/ending_words.hpp"
#include "console/exit_code.hpp"
#include "console/key_decoder.hpp"
#include "console/keys.hpp"
#include "console/screen_model.hpp"
#include "picture/box_glyph_shapes.hpp"
#include "picture/cursor_shape.hpp"
#include "picture/palette.hpp"
#include "settings.hpp"

namespace {

using namespace console;

// The name of a fatal error's code; none for a code that is no fatal error. The switch has no
// default, so that a new error without a name here fails the build.
std::optional<std::string_view> fatal_error_name(std::uint8_t number) {
  switch (static_cast<error_code>(number)) {
    case error_code::number_not_readable:
      return "number_not_readable";
    case error_code::division_by_zero:
      return "division_by_zero";
    case error_code::stack_overflow:
      return "stack_overflow";
    case error_code::real_overflow:
      return "real_overflow";
    case error_code::invalid_real_operation:
      return "invalid_real_operation";
  }
  return std::nullopt;
}

struct named_scan_code {
  const char* name;
  std::uint8_t code;
};

// The keys without a character that the page sends, by the names the page knows them by.
constexpr named_scan_code page_scan_codes[] = {
    {"up", scan_code::up},           {"down", scan_code::down},
    {"right", scan_code::right},     {"left", scan_code::left},
    {"home", scan_code::home},       {"end", scan_code::end},
    {"insert", scan_code::insert},   {"delete", scan_code::del},
    {"page_up", scan_code::page_up}, {"page_down", scan_code::page_down},
    {"f1", scan_code::f1},           {"f2", scan_code::f2},
    {"f3", scan_code::f3},           {"f4", scan_code::f4},
    {"f5", scan_code::f5},           {"f6", scan_code::f6},
    {"f7", scan_code::f7},           {"f8", scan_code::f8},
    {"f9", scan_code::f9},           {"f10", scan_code::f10},
};

// The JSON writer's pieces: names and values that need no escapes (the words have no quotes
// or backslashes; UTF-8 goes as it is).
void add_member(std::string& json, std::string_view name, const std::string& value) {
  if (json.back() != '{') {
    json += ',';
  }
  json += '"';
  json += name;
  json += "\":";
  json += value;
}

std::string number(long long value) {
  return std::to_string(value);
}

std::string quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

// The bytes of a text, as a JSON array of numbers.
std::string byte_array(std::string_view bytes) {
  std::string json = "[";
  for (const char byte : bytes) {
    if (json.size() > 1) {
      json += ',';
    }
    json += number(static_cast<std::uint8_t>(byte));
  }
  return json + "]";
}

std::string screen_facts() {
  std::string json = "{";
  add_member(json, "columns", number(screen_model::columns));
  add_member(json, "rows", number(screen_model::rows));
  std::string colours = "[";
  for (const std::uint32_t colour : detail::palette) {
    colours += (colours.size() > 1 ? "," : "") + number(colour);
  }
  add_member(json, "palette", colours + "]");
  add_member(json, "foreground_mask", number(foreground_mask));
  add_member(json, "background_mask", number(background_mask));
  add_member(json, "background_shift", number(background_shift));
  add_member(json, "blink_bit", number(blink_bit));
  add_member(json, "cell_height", number(detail::glyph_cell_height));
  add_member(json, "cursor_top", number(detail::cursor_top));
  add_member(json, "cursor_height", number(detail::cursor_height));
  return json + "}";
}

std::string exit_codes() {
  std::string json = "{";
  add_member(json, "exit_refused", number(exit_refused));
  add_member(json, "exit_stopped", number(exit_stopped));
  add_member(json, "exit_ctrl_break", number(exit_ctrl_break));
  std::string errors = "{";
  for (int code = 0; code <= UINT8_MAX; ++code) {
    if (const auto name = fatal_error_name(static_cast<std::uint8_t>(code))) {
      add_member(errors, *name, number(code));
    }
  }
  add_member(json, "error_code", errors + "}");
  return json + "}";
}

// How a run ended, in the pupil's words: what follows "Das Programm", and each fatal error's.
std::string ending_words() {
  std::string json = "{";
  add_member(json, "ended", quoted(ended_words));
  add_member(json, "stopped", quoted(stopped_words));
  add_member(json, "broken_off", quoted(broken_off_words));
  std::string fatal = "{";
  for (int code = 0; code <= UINT8_MAX; ++code) {
    const auto name = fatal_error_name(static_cast<std::uint8_t>(code));
    const auto words = fatal_error_words(code);
    if (name && words) {
      add_member(fatal, *name, quoted(*words));
    }
  }
  add_member(json, "fatal", fatal + "}");
  return json + "}";
}

std::string setting_variables() {
  std::string json = "{";
  add_member(json, "clock", quoted(detail::clock_variable));
  add_member(json, "attribute", quoted(detail::attribute_variable));
  add_member(json, "dump", quoted(detail::dump_variable));
  return json + "}";
}

// The bytes the page sends for each key: the characters by their codes, Ctrl with a letter as
// its control code, and the keys without a character by the decoder's first sequence for them.
std::string key_bytes() {
  std::string json = "{";
  add_member(json, "enter", byte_array(std::string(1, static_cast<char>(key::enter))));
  add_member(json, "backspace", byte_array(std::string(1, static_cast<char>(key::backspace))));
  add_member(json, "escape", byte_array(std::string(1, static_cast<char>(key::escape))));
  add_member(json, "tab", byte_array(std::string(1, static_cast<char>(key::tab))));
  add_member(json, "ctrl_break", byte_array(std::string(1, static_cast<char>(key::ctrl('C')))));
  for (const auto& [name, code] : page_scan_codes) {
    for (const auto& sequence : known_key_sequences()) {
      if (sequence.scan_code == code) {
        add_member(json, name, byte_array(static_cast<char>(key::escape) + sequence.bytes));
        break;
      }
    }
  }
  std::string control = "{";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    add_member(control, std::string(1, letter), number(key::ctrl(letter)));
  }
  add_member(json, "control", control + "}");
  return json + "}";
}

// Code page 437 as Unicode code points, the glyph of each character code.
std::string glyphs() {
  std::string json = "[";
  for (int code = 0; code <= UINT8_MAX; ++code) {
    json += (code > 0 ? "," : "") + number(cp437_to_unicode(static_cast<std::uint8_t>(code)));
  }
  return json + "]";
}

const char* kind_name(key_event::kind kind) {
  switch (kind) {
    case key_event::kind::character:
      return "character";
    case key_event::kind::extended:
      return "extended";
    case key_event::kind::ctrl_break:
      return "ctrl_break";
  }
  return "";
}

}  // namespace

extern "C" {

const char* site_facts() {
  static const std::string json = [] {
    std::string all = "{";
    add_member(all, "screen_facts", screen_facts());
    add_member(all, "exit_codes", exit_codes());
    add_member(all, "ending_words", ending_words());
    add_member(all, "setting_variables", setting_variables());
    add_member(all, "key_bytes", key_bytes());
    add_member(all, "glyphs", glyphs());
    return all + "}";
  }();
  return json.c_str();
}

// The keys that the decoder reads from `size` bytes arriving at once, then the input's end, as
// a JSON array of [kind, code]; valid until the next call.
const char* site_decode(const std::uint8_t* bytes, int size) {
  console::key_decoder decoder;
  std::vector<key_event> keys;
  for (int i = 0; i < size; ++i) {
    decoder.feed(bytes[i], 0, keys);
  }
  decoder.finish(keys);
  static std::string json;
  json = "[";
  for (const auto& key : keys) {
    json +=
        (json.size() > 1 ? ",[" : "[") + quoted(kind_name(key.type)) + "," + number(key.code) + "]";
  }
  json += "]";
  return json.c_str();
}

}  // extern "C"
