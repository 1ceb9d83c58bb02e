/*
 * Starts a test program with given keys and environment, and turns the JSON it prints into a
 * run_result that tests can query and compare. run_scripted asks for the dump through the
 * environment, lets run_raw find and run the program, and hands the standard output to parse_dump,
 * which walks it once with a small forward-only reader. Rows stay UTF-32 so that one element is
 * one glyph, and become UTF-8 only when a test reads them. Rows and columns count from 1 in the
 * accessors and from 0 in the vectors.
 */
#include "scripted_run.hpp"

#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "console/cp437.hpp"
#include "program_process.hpp"

namespace suite_test {

namespace {

// Just enough JSON for the dump: objects, arrays, strings, whole numbers.
class json_reader {
 public:
  explicit json_reader(std::string_view text) : text_(text) {}

  // Throws at the first character that does not fit, so parsing needs no error returns. The whole
  // dump goes into the message, next to the offset.
  void expect(char c) {
    skip_space();
    if (pos_ >= text_.size() || text_[pos_] != c) {
      throw std::runtime_error("malformed dump at " + std::to_string(pos_) + ": " +
                               std::string(text_));
    }
    ++pos_;
  }
  // Skips blanks but consumes nothing else, so a caller can test for a closing bracket or a comma
  // and then take it with expect().
  bool peek(char c) {
    skip_space();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  std::u32string string_value() {
    expect('"');
    std::u32string out;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      // Only the backslash is dropped and the character after it is kept as it stands, so \" adds
      // a quote instead of ending the string.
      if (text_[pos_] == '\\') {
        ++pos_;
      }
      out.push_back(console::next_code_point(text_, pos_));
    }
    expect('"');
    return out;
  }
  long long number() {
    skip_space();
    std::size_t used = 0;
    // std::stoll needs a string of its own, and 24 characters hold any long long (at most 20 with
    // the sign) without copying the rest of the dump. `used` tells how far to advance; text that
    // is no number makes stoll throw.
    const long long value = std::stoll(std::string(text_.substr(pos_, 24)), &used);
    pos_ += used;
    return value;
  }
  bool at_end() {
    skip_space();
    return pos_ == text_.size();
  }

 private:
  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n')) {
      ++pos_;
    }
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// Rows and attributes are appended, so the result should come in fresh; a key the dump lacks
// leaves its field at the default, such as -1 for exit_code.
void parse_dump(const std::string& dump, run_result& result) {
  json_reader json(dump);
  json.expect('{');
  while (!json.peek('}')) {
    const auto key = to_utf8(json.string_value());
    json.expect(':');
    if (key == "rows" || key == "attributes") {
      json.expect('[');
      while (!json.peek(']')) {
        auto value = json.string_value();
        if (key == "rows") {
          result.rows.push_back(value);
        } else {
          result.attributes.push_back(to_utf8(value));
        }
        // The comma is optional here and after each member below, so a list with a missing or
        // trailing comma is accepted too.
        if (json.peek(','))
          json.expect(',');
      }
      json.expect(']');
    } else if (key == "cursor") {
      json.expect('[');
      result.cursor_column = static_cast<int>(json.number());
      json.expect(',');
      result.cursor_row = static_cast<int>(json.number());
      json.expect(']');
    } else {
      // A key not known here is read and ignored, but its value must be a whole number, or
      // number() throws.
      const long long value = json.number();
      if (key == "text_attribute")
        result.text_attribute = static_cast<int>(value);
      if (key == "elapsed_ms")
        result.elapsed_ms = static_cast<std::uint64_t>(value);
      if (key == "beeps")
        result.beeps = static_cast<int>(value);
      if (key == "exit_code")
        result.exit_code = static_cast<int>(value);
    }
    if (json.peek(','))
      json.expect(',');
  }
  json.expect('}');
  // A second dump or stray output behind the closing brace is an error. Output with several dumps
  // goes through dumps_in(), which parses line by line.
  if (!json.at_end()) {
    throw std::runtime_error("text after the dump: " + dump);
  }
}

std::vector<run_result> dumps_in(const std::string& output) {
  std::vector<run_result> dumps;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The result is made in place and filled there. An empty line throws, as the opening brace is
    // missing, while the newline that ends the output adds no line.
    parse_dump(line, dumps.emplace_back());
  }
  return dumps;
}

std::string to_utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    console::append_utf8(out, c);
  }
  return out;
}

std::string program_path(std::string_view program) {
  // SUITE_PROGRAM_DIR points the tests at another build of the programs (the WebAssembly one).
  const char* program_dir = std::getenv("SUITE_PROGRAM_DIR");
  const std::string bin_dir = program_dir != nullptr ? program_dir : SUITE_BIN_DIR;
#ifdef _WIN32
  const std::string file = std::string(program) + ".exe";
  constexpr int executable = 0;  // Windows runs every file that exists
#else
  const std::string file(program);
  constexpr int executable = X_OK;
#endif
  const std::string in_bin = bin_dir + "/" + file;
  if (access(in_bin.c_str(), executable) == 0) {
    return in_bin;
  }
  // Returned without a check, so a program found in neither folder shows up only when it is run.
  return std::string(SUITE_TEST_BIN_DIR) + "/" + file;
}

std::vector<std::string> built_programs() {
  std::vector<std::string> names;
  std::string_view list = SUITE_PROGRAM_NAMES;
  while (!list.empty()) {
    const auto comma = list.find(',');
    names.emplace_back(list.substr(0, comma));
    // Without a comma the substr above took the whole rest, and the empty view ends the loop:
    // "a,b" gives "a", then "b".
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return names;
}

std::string run_result::row(int number) const {
  // A copy, as the blanks are cut from it. at() throws for a row outside the dump; row 0 wraps to
  // a huge index and throws as well.
  std::u32string text = rows.at(static_cast<std::size_t>(number - 1));
  while (!text.empty() && text.back() == U' ') {
    text.pop_back();
  }
  return to_utf8(text);
}

int run_result::attribute(int column, int row_number) const {
  const auto& hex = attributes.at(static_cast<std::size_t>(row_number - 1));
  // Two hex digits a cell: column 3 starts at offset 4, and "1e" there gives 30.
  return std::stoi(hex.substr(static_cast<std::size_t>(column - 1) * 2, 2), nullptr, 16);
}

testing::AssertionResult rows_are(const run_result& run, int first_row, int last_row,
                                  const std::vector<std::string>& expected) {
  auto result = testing::AssertionSuccess();
  bool differs = false;
  for (int row = first_row; row <= last_row; ++row) {
    const auto index = static_cast<std::size_t>(row - first_row);
    // Rows past the end of `expected` are wanted empty, so a short list also checks that nothing
    // stands below it.
    const std::string wanted = index < expected.size() ? expected[index] : std::string();
    if (run.row(row) != wanted) {
      if (!differs) {
        // Switched to a failure just once, at the first row that differs; a new AssertionFailure
        // for a later row would drop the texts gathered so far.
        result = testing::AssertionFailure();
        differs = true;
      }
      result << "\nrow " << row << "\n  is:        \"" << run.row(row) << "\"\n  should be: \""
             << wanted << "\"";
    }
  }
  return result;
}

// Stops at the first thing wrong, unlike rows_are(). Text is checked before attributes, row by
// row, and the cursor last.
testing::AssertionResult cleared_screen(const run_result& run, int attribute) {
  for (int row = 1; row <= 25; ++row) {
    if (!run.row(row).empty()) {
      return testing::AssertionFailure() << "row " << row << " holds \"" << run.row(row) << "\"";
    }
    for (int column = 1; column <= 80; ++column) {
      if (run.attribute(column, row) != attribute) {
        return testing::AssertionFailure() << "cell " << column << "," << row << " has attribute "
                                           << run.attribute(column, row);
      }
    }
  }
  if (run.cursor() != "1,1") {
    return testing::AssertionFailure() << "the cursor stands at " << run.cursor();
  }
  return testing::AssertionSuccess();
}

std::string run_result::cursor() const {
  return std::to_string(cursor_column) + "," + std::to_string(cursor_row);
}

raw_run run_raw(std::string_view program, std::string_view keys,
                const std::map<std::string, std::string>& environment,
                std::chrono::milliseconds timeout) {
  const suite_support::input_file input(keys);
  suite_support::process_options options;
  options.environment = environment;
  options.timeout = timeout;
  const auto run = suite_support::run_process(program_path(program), input, options);
  return {run.standard_output, run.standard_error, run.exit_code, run.timed_out};
}

run_result run_scripted(std::string_view program, std::string_view keys,
                        const std::map<std::string, std::string>& environment) {
  auto with_json = environment;
  // Set after the copy, so it wins over a CONSOLE_DUMP the caller passed.
  with_json["CONSOLE_DUMP"] = "json";
  const raw_run raw = run_raw(program, keys, with_json, std::chrono::milliseconds{0});
  run_result result;
  // Kept apart from exit_code, which parse_dump() takes from the dump, so a test can compare the
  // two.
  result.process_exit = raw.process_exit;
  result.standard_error = raw.standard_error;
  // The standard output must be exactly one dump; a program that printed anything else, or
  // nothing, makes this throw.
  parse_dump(raw.standard_output, result);
  return result;
}

}  // namespace suite_test
