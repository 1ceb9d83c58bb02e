/*
 * Runs tables of texts through two readers of 32-bit integers, then checks the writer on three
 * values, the smallest integer among them. scan_integer reports success by a flag, text_to_integer
 * by an error position of 0.
 */
#include "console/integer_scan.hpp"

#include <gtest/gtest.h>

#include "console/text_io.hpp"

namespace {

struct scan_case {
  const char* text;
  bool ok;
  std::int32_t value;
};

TEST(scan_integer, tokens) {
  // Hex after $ may fill all 32 bits and is read as two's complement, so $FFFFFFFF is -1, while
  // decimal 2147483648 is refused. A failed scan must also give the value 0.
  const scan_case cases[] = {
      {"+7", true, 7},
      {"007", true, 7},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"$80000000", true, INT32_MIN},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"-0", true, 0},
      {"$100000000", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"12a", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"", false, 0},
      {"1.5", false, 0},
      {"--1", false, 0},
      {"$g", false, 0},
      {"7 ", false, 0},
  };
  for (const auto& c : cases) {
    const auto result = console::scan_integer(c.text);
    EXPECT_EQ(result.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
  }
}

TEST(text_to_integer, value_or_position_of_the_first_character_not_taken) {
  struct conversion_case {
    const char* text;
    std::int32_t value;
    std::int32_t position;
  };
  // Positions count from 1. A text that ends too early fails one past its end, so "+" gives 2;
  // 2147483648 fails at its tenth digit, which takes it past 2147483647. Leading blanks are
  // skipped, a trailing one is an error.
  const conversion_case cases[] = {
      {"42", 42, 0}, {" 7", 7, 0}, {"$64", 100, 0}, {"7 ", 0, 2}, {"12a", 0, 3},
      {"", 0, 1},    {"+", 0, 2},  {"  ", 0, 3},    {"a", 0, 1},  {"2147483648", 0, 10},
  };
  for (const auto& c : cases) {
    const auto result = console::text_to_integer(console::short_string::from_text(c.text));
    EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(result.error_position, c.position) << '"' << c.text << '"';
  }
}

TEST(integer_to_text, as_write_integer_shows_it) {
  EXPECT_EQ(console::integer_to_text(-2147483647 - 1).view(), "-2147483648");
  EXPECT_EQ(console::integer_to_text(0).view(), "0");
  EXPECT_EQ(console::integer_to_text(1515).view(), "1515");
}

}  // namespace
