// real48 as the programs use it: its byte layout, the fatal outcomes, the silent flush of tiny
// results to 0, and values the programs compute.
#include "console/real48.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/runtime.hpp"
#include "exit_code_of.hpp"
#include "program_run.hpp"

namespace {

using console::real48;
using suite_test::exit_code_of;
using bytes = real48::byte_array;

// Every bit but the sign is set: (2 - 2^-39) * 2^126, just under 2^127.
const real48 largest = real48::from_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
const real48 smallest = real48::from_bytes({0x01, 0, 0, 0, 0, 0});        // 2^-128
const real48 above_smallest = real48::from_bytes({0x01, 1, 0, 0, 0, 0});  // 2^-128 (1 + 2^-39)
// The lowest mantissa bit is clear, which puts it 2^-39 below 1 and not 2^-40. Multiplied by
// above_smallest it gives 2^-128 (1 - 2^-78), a product that only rounding can bring back to
// 2^-128.
const real48 below_one = real48::from_bytes({0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F});  // 1 - 2^-39
const real48 one{1};
const real48 two{2};

// The first byte is the exponent plus 129. The other five hold 39 mantissa bits, lowest byte first
// and without the leading 1, and the sign in the top bit of the last. So 3 = 1.5 * 2^1 has
// exponent byte 0x82, and its half is the bit 0x40.
TEST(real48, byte_layout) {
  static_assert(sizeof(real48) == 6);
  EXPECT_EQ(real48{}.bytes(), (bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(real48{0}.bytes(), (bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(real48{1}.bytes(), (bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(real48{-1}.bytes(), (bytes{0x81, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(real48{3}.bytes(), (bytes{0x82, 0, 0, 0, 0, 0x40}));
  EXPECT_EQ(real48{-2147483647 - 1}.bytes(), (bytes{0xA0, 0, 0, 0, 0, 0x80}));
  // 2^31 - 1 has exponent 30, so 30 + 129 = 0x9F. The 30 ones after the leading 1 fill the
  // mantissa from the top and leave its lowest nine bits 0, hence the bytes 0 and 0xFE.
  EXPECT_EQ(real48{2147483647}.bytes(), (bytes{0x9F, 0, 0xFE, 0xFF, 0xFF, 0x7F}));
}

TEST(real48, fatal_outcomes) {
  struct fatal_case {
    const char* what;
    // Kept as a function so that the fatal operation runs inside exit_code_of and not while the
    // table is built.
    std::function<void()> computation;
    int exit_code;
  };
  // Overflow ends with 205, a zero divisor with 200 even for 0 / 0, and the root of a negative
  // number with 207. The rows with 0 are computations at the edge that must return normally.
  const fatal_case cases[] = {
      {"largest + largest", [] { (void)(largest + largest); }, 205},
      {"largest - -largest", [] { (void)(largest - -largest); }, 205},
      {"largest * 2", [] { (void)(largest * two); }, 205},
      {"largest / 0.5", [] { (void)(largest / (one / two)); }, 205},
      {"1 / 0", [] { (void)(one / real48{}); }, 200},
      {"0 / 0", [] { (void)(real48{} / real48{}); }, 200},
      {"sqrt(-1)", [] { (void)square_root(-one); }, 207},
      {"sqrt(-smallest)", [] { (void)square_root(-smallest); }, 207},
      {"largest + 0", [] { (void)(largest + real48{}); }, 0},
      {"largest * 1", [] { (void)(largest * one); }, 0},
      {"sqrt(0)", [] { (void)square_root(real48{}); }, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exit_code_of(c.computation), c.exit_code) << c.what;
  }
}

// A result rounds first and is flushed to 0 only when it stays below 2^-128; there is never a
// negative zero.
TEST(real48, too_small_becomes_positive_zero) {
  // Results are compared by their bytes, because == also holds for a zero with stray bits and
  // would miss a sign left in it.
  const bytes zero{};
  EXPECT_EQ((smallest / two).bytes(), zero);
  EXPECT_EQ((-smallest / two).bytes(), zero);
  // One exponent lower this product would fit the mantissa without rounding, so nothing lifts it
  // to 2^-128 and it is flushed.
  EXPECT_EQ((smallest * -below_one).bytes(), zero);  // just below 2^-128, exactly
  EXPECT_EQ((smallest - above_smallest).bytes(), zero);
  EXPECT_EQ((smallest - smallest).bytes(), zero);
  EXPECT_EQ((-smallest + smallest).bytes(), zero);
  // 2^-128 (1 - 2^-78) rounds up to the smallest value.
  EXPECT_EQ((above_smallest * below_one).bytes(), smallest.bytes());
  EXPECT_EQ((real48{} * -one).bytes(), zero);
  EXPECT_EQ((-real48{}).bytes(), zero);
  // The operand is 2^-126, so the root is 2^-63 and its exponent byte 129 - 63 = 66, or 0x42.
  EXPECT_EQ(square_root(smallest * real48{4}).bytes(),
            real48::from_bytes({0x42, 0, 0, 0, 0, 0}).bytes());
}

// Any exponent byte 0 is the value 0, whatever the other bytes hold.
TEST(real48, zero_with_stray_bits_is_zero) {
  // Mantissa bits and the sign bit are set on purpose: neither may reach a sum, a divisor check or
  // the written text, which shows no minus.
  const real48 stray = real48::from_bytes({0, 0x12, 0x34, 0, 0, 0x80});
  EXPECT_TRUE(stray == real48{});
  EXPECT_EQ((stray + one).bytes(), one.bytes());
  EXPECT_EQ(exit_code_of([&] { (void)(one / stray); }), 200);
  EXPECT_EQ(console::format_real(stray, 0, 1), "0.0");
}

TEST(real48, comparisons) {
  EXPECT_TRUE(real48{-3} < real48{2});
  EXPECT_TRUE(real48{-3} < real48{-2});
  EXPECT_TRUE(smallest > real48{});
  EXPECT_TRUE(-smallest < real48{});
  EXPECT_TRUE(largest > real48{2147483647});
  // Holds only with rounding to nearest: 1/3 is stored slightly too large, the product is 1 +
  // 2^-41, and that is less than half the step of 2^-39 above 1. A cut-off quotient would give 1 -
  // 2^-40.
  EXPECT_TRUE(one / real48{3} * real48{3} == one);
  EXPECT_TRUE(real48{5} != real48{-5});
  EXPECT_TRUE(real48{5} >= real48{5} && real48{5} <= real48{5});
}

struct computed_case {
  const char* what;
  std::function<real48()> value;
  int width;
  int decimals;
  std::string text;
};

// Values the programs compute, written as they show them.
TEST(real48, computed_values_as_written) {
  // The width is a minimum: 0.0500000000 takes 12 places though 10 are asked for. Digits stop
  // after eleven significant ones and zeros follow, so the root of 2 at 12 decimals ends in 62400
  // and not in 62373.
  const computed_case cases[] = {
      {"6 / 120", [] { return real48{6} / real48{120}; }, 10, 10, "0.0500000000"},
      {"120 / 12", [] { return real48{120} / real48{12}; }, 10, 10, "10.0000000000"},
      {"-2147483648 / 1", [] { return real48{-2147483647 - 1} / one; }, 10, 10,
       "-2147483648.0000000000"},
      {"(1 + sqrt 5) / 2", [] { return (one + square_root(real48{5})) / two; }, 5, 5, "1.61803"},
      {"(1 - sqrt 5) / 2", [] { return (one - square_root(real48{5})) / two; }, 5, 5, "-0.61803"},
      {"-(-2) / 2", [] { return -real48{-2} / two; }, 5, 5, "1.00000"},
      {"sqrt 2", [] { return square_root(two); }, 0, 12, "1.414213562400"},
      {"1 / 3", [] { return one / real48{3}; }, 0, 11, "0.33333333333"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::format_real(c.value(), c.width, c.decimals), c.text) << c.what;
  }
}

}  // namespace
