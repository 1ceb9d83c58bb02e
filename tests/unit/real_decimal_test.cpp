// Reading and writing of real numbers as text: one line per case, with the exact bytes or text.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/real48.hpp"
#include "console/real80.hpp"

namespace {

// The bytes in hex, last byte first (the exponent byte of a real48 comes last).
template <class bytes>
std::string hex(const bytes& b) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = b.size(); i-- > 0;) {
    text += digits[b[i] >> 4];
    text += digits[b[i] & 15];
  }
  return text;
}

template <class real>
std::string read_as_hex(std::optional<real> value) {
  return value ? hex(value->bytes()) : "unreadable";
}

struct read_case {
  std::string_view token;
  std::string_view bytes;  // hex, last byte first, or "unreadable"
};

TEST(real_reading, real48) {
  static constexpr read_case cases[] = {
      {"1", "000000000081"},
      {"+1", "000000000081"},
      {"-1", "800000000081"},
      {"0.5", "000000000080"},
      {".5", "000000000080"},
      {"5.", "200000000083"},
      {"1e1", "200000000084"},
      {"1E+1", "200000000084"},
      {"0.1", "4ccccccccd7d"},
      {"1e-1", "4ccccccccd7d"},
      {"0", "000000000000"},
      {"-0", "000000000000"},  // no negative zero
      {"-0.0e5", "000000000000"},
      {"1099511627777", "0000000001a9"},  // 2^40 + 1, a tie: away from zero
      {"1099511627779", "0000000002a9"},  // 2^40 + 3, a tie: away from zero
      {"1.7e38", "7fc99e3c67ff"},
      {"1.8e38", "unreadable"},  // beyond the range
      {"1e63", "unreadable"},
      {"3e-39", "02ab1e27ff01"},
      {"2.9387358770557187699e-39", "000000000001"},  // 2^-128, the smallest value
      {"1e-39", "000000000000"},                      // too small: 0
      {"1e-63", "000000000000"},
      {"1e64", "unreadable"},  // exponent beyond 63
      {"1e-64", "unreadable"},
      {"0.001e64", "unreadable"},
      {"00000000000000000000000000000000000000000000000000000000000000001", "000000000081"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as_hex(console::parse_real48(c.token)), c.bytes) << '"' << c.token << '"';
  }
}

TEST(real_reading, real80) {
  static constexpr read_case cases[] = {
      {"1", "3fff8000000000000000"},
      {"-0", "80000000000000000000"},  // negative zero stays
      {"0.1", "3ffbcccccccccccccccd"},
      {"18446744073709551617", "403f8000000000000000"},  // 2^64 + 1, a tie: to even
      {"18446744073709551619", "403f8000000000000002"},  // 2^64 + 3, a tie: to even
      // 2^128 + 2^64 + 1: the tie is broken by a bit below the 128 leading ones
      {"340282366920938463481821351505477763073", "407f8000000000000001"},
      // 1 + 2^-64, a tie: to even; a digit far below breaks it, up
      {"1.0000000000000000000542101086242752217003726400434970855712890625",
       "3fff8000000000000000"},
      {"1.00000000000000000005421010862427522170037264004349708557128906250000000001",
       "3fff8000000000000001"},
      {"1.18973149535723176502e4932", "7ffeffffffffffffffff"},
      {"1e4932", "7ffed72cb2a95c7ef6cd"},
      {"1.2e4932", "unreadable"},
      {"1e4998", "unreadable"},
      {"1e4999", "unreadable"},  // exponent beyond 4998
      {"1e-4999", "unreadable"},
      {"3.3621031431120935063e-4932", "00018000000000000000"},  // the smallest normal value
      {"1e-4940", "00000000000663278e62"},                      // subnormal
      {"3.6451995318824746025e-4951", "00000000000000000001"},  // the smallest subnormal
      {"1.8225997659412373013e-4951", "00000000000000000001"},  // just above half of it
      {"1.8225997659412373012e-4951", "00000000000000000000"},  // just below half of it
      {"1e-4998", "00000000000000000000"},
      {"-1e-4998", "80000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as_hex(console::parse_real80(c.token)), c.bytes) << '"' << c.token << '"';
  }
}

// Forms that are no number, for both types.
TEST(real_reading, rejects_what_is_no_number) {
  static constexpr std::string_view tokens[] = {
      "",     "+",     "-",     ".",   "+.",  "-.e1", "e5",    "E5",  "1e",    "1e+",
      "1e-",  "1.2.3", "1,5",   "abc", " 1",  "1 ",   "--1",   "+-1", "1e5.0", "1.5e2x",
      "0x10", "$10",   "1e++5", "1..", "..1", "1.e",  "5e1e1", "\t1", "1d5"};
  for (const std::string_view token : tokens) {
    EXPECT_FALSE(console::parse_real48(token)) << '"' << token << '"';
    EXPECT_FALSE(console::parse_real80(token)) << '"' << token << '"';
  }
}

struct write_case {
  std::string_view token;
  std::int32_t width;
  std::int32_t decimals;
  std::string_view text;
};

TEST(real_writing, real48) {
  static constexpr write_case cases[] = {
      {"0.05", 10, 10, "0.0500000000"},
      {"10", 10, 10, "10.0000000000"},
      {"2", 5, 5, "2.00000"},
      {"-1", 5, 5, "-1.00000"},
      {"0.5", 5, 5, "0.50000"},
      {"-0", 5, 5, "0.00000"},
      {"2", 10, 1, "       2.0"},
      {"0.125", 0, 2, "0.13"},  // an exact tie rounds up
      {"-0.125", 0, 2, "-0.13"},
      {"-0.0001", 0, 2, "-0.00"},
      {"0.1", 0, 15, "0.100000000000000"},               // 11 significant digits, then zeros
      {"123456789.123456789", 0, 5, "123456789.12000"},  // 11 significant digits
      {"99999999999.5", 0, 0, "100000000000"},
      {"1.7e38", 0, 0, "170000000000000000000000000000000000000"},  // fixed form always
      {"2.9387358770557187699e-39", 0, 3, "0.000"},
  };
  for (const auto& c : cases) {
    const auto value = console::parse_real48(c.token);
    ASSERT_TRUE(value) << c.token;
    EXPECT_EQ(console::format_real(*value, c.width, c.decimals), c.text)
        << c.token << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(real_writing, real80) {
  static constexpr write_case cases[] = {
      {"2.5", 0, 0, "3"},
      {"8.75", 0, 0, "9"},
      {"39.375", 0, 0, "39"},
      {"-2.5", 0, 0, "-3"},
      {"0.5", 0, 0, "1"},
      {"0.49", 0, 0, "0"},
      {"0.125", 0, 2, "0.13"},  // an exact tie rounds up
      {"0.25", 0, 1, "0.3"},
      {"0.9995", 0, 3, "0.999"},  // its binary value lies below the tie
      {"0.999999999999999999999", 0, 3, "1.000"},
      {"12345.678", 0, 1, "12345.7"},
      {"-0", 0, 0, "-0"},
      {"-0", 0, 2, "-0.00"},
      {"-0.001", 0, 2, "-0.00"},
      {"1.5", 6, 1, "   1.5"},
      {"123", 2, 0, "123"},  // never cut
      {"1100087778366101931", 1, 0, "1100087778366101930"},
      {"15511210043330985984000000", 0, 0, "15511210043330986000000000"},
      {"999999999999999999", 0, 0, "999999999999999999"},
      {"9999999999999999999", 0, 0, "10000000000000000000"},
      {"0.1", 0, 20, "0.10000000000000000000"},
      {"0.000123456789012345678901", 0, 25, "0.0001234567890123456790000"},
      {"1e35", 0, 0, "100000000000000000000000000000000000"},
      {"999999999999999999.4e18", 0, 0, "999999999999999999000000000000000000"},
      {"999999999999999999.9e18", 0, 0, " 1.00000000000000000E+0036"},  // 1e36 once rounded
      {"1e36", 0, 0, " 1.00000000000000000E+0036"},
      {"-1e36", 0, 0, "-1.00000000000000000E+0036"},
      {"1e36", 30, 5, "     1.00000000000000000E+0036"},
      {"1e4932", 0, 0, " 1.00000000000000000E+4932"},
      {"1.18973149535723176502e4932", 0, 0, " 1.18973149535723177E+4932"},
      {"1e-4940", 0, 4, "0.0000"},
      {"3.6451995318824746025e-4951", 0, 5, "0.00000"},
  };
  for (const auto& c : cases) {
    const auto value = console::parse_real80(c.token);
    ASSERT_TRUE(value) << c.token;
    EXPECT_EQ(console::format_real(*value, c.width, c.decimals), c.text)
        << c.token << " width " << c.width << " decimals " << c.decimals;
  }
}

}  // namespace
