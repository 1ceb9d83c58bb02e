// real80 as the programs use it: its byte layout, signed zeros, subnormals, infinities, the
// fatal outcomes, and the factorials and Fibonacci terms the programs compute.
#include "console/real80.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/runtime.hpp"
#include "exit_code_of.hpp"
#include "program_run.hpp"

namespace {

using console::real80;
using suite_test::exit_code_of;
using bytes = real80::byte_array;

// Packs the value in little-endian order: the significand in bytes 0 to 7, the sign and exponent
// in bytes 8 and 9. It checks nothing itself, so odd encodings such as the unnormal below can be
// built as well as ordinary ones.
real80 make(std::uint16_t sign_exponent, std::uint64_t significand) {
  bytes b{};
  for (std::size_t i = 0; i < 8; ++i) {
    b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  }
  b[8] = static_cast<std::uint8_t>(sign_exponent);
  b[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
  return real80::from_bytes(b);
}

const real80 zero{};
const real80 negative_zero = make(0x8000, 0);
const real80 one{1};
const real80 two{2};
// The low 15 bits of the first argument are the exponent plus 16383, and bit 63 of the significand
// is an explicit integer bit. 0x7FFE with all bits set is therefore (2 - 2^-63) x 2^16383.
const real80 largest = make(0x7FFE, ~std::uint64_t{0});
const real80 smallest_normal = make(0x0001, std::uint64_t{1} << 63);
// Exponent field 0 has the same scale as field 1, so the lowest bit is worth 2^(-16382 - 63) =
// 2^-16445.
const real80 smallest_subnormal = make(0x0000, 1);
// With the field at 0x7FFF, the integer bit alone means infinity; a fraction bit next to it, as in
// quiet_nan, makes it a NaN.
const real80 infinity = make(0x7FFF, std::uint64_t{1} << 63);
const real80 quiet_nan = make(0x7FFF, std::uint64_t{3} << 62);
const real80 unnormal = make(0x3FFF, std::uint64_t{1} << 62);  // no integer bit
const real80 pseudo_denormal = make(0x0000, std::uint64_t{1} << 63);

// Compares bytes because == holds between the two zeros and would hide a wrong sign.
bool is_negative_zero(const real80& x) {
  return x.bytes() == negative_zero.bytes();
}
bool is_positive_zero(const real80& x) {
  return x.bytes() == zero.bytes();
}

TEST(real80, byte_layout) {
  EXPECT_EQ(one.bytes(), (bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  // -3 is -1.5 x 2^1: the significand starts with 0xC0, and 0x3FFF + 1 with the sign bit gives
  // 0xC000.
  EXPECT_EQ(real80{-3}.bytes(), (bytes{0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0xC0}));
  // Written as a difference because 2147483648 does not fit an int. The value is -2^31, so the
  // exponent field is 0x3FFF + 31 = 0x401E, or 0xC01E with the sign.
  EXPECT_EQ(real80{-2147483647 - 1}.bytes(), (bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0x1E, 0xC0}));
  EXPECT_TRUE(is_positive_zero(real80{0}));
  EXPECT_EQ(real80::from_bytes(largest.bytes()).bytes(), largest.bytes());
}

// Zero keeps its sign by the rules of the extended type.
TEST(real80, signed_zeros) {
  const real80 three{3};
  EXPECT_TRUE(is_positive_zero(three - three));
  EXPECT_TRUE(is_positive_zero(-three + three));
  EXPECT_TRUE(is_negative_zero(negative_zero + negative_zero));
  EXPECT_TRUE(is_negative_zero(negative_zero - zero));
  EXPECT_TRUE(is_positive_zero(negative_zero + zero));
  EXPECT_TRUE(is_positive_zero(zero - zero));
  EXPECT_TRUE(is_negative_zero(-zero));
  EXPECT_TRUE(is_positive_zero(-negative_zero));
  EXPECT_TRUE(is_negative_zero(negative_zero * three));
  EXPECT_TRUE(is_negative_zero(zero * -three));
  EXPECT_TRUE(is_negative_zero(zero / -three));
  EXPECT_TRUE(is_negative_zero(square_root(negative_zero)));
  EXPECT_TRUE(is_negative_zero(-smallest_subnormal / real80{4}));    // underflows, keeps the sign
  EXPECT_TRUE(is_negative_zero(-smallest_subnormal * (one / two)));  // a tie, to the even 0
  EXPECT_EQ((smallest_subnormal * (real80{3} / two)).bytes(), make(0, 2).bytes());  // 1.5: to 2
  EXPECT_TRUE(negative_zero == zero);
  EXPECT_FALSE(negative_zero < zero);
  EXPECT_EQ(console::format_real(negative_zero, 0, 1), "-0.0");
}

TEST(real80, subnormals) {
  EXPECT_EQ((smallest_normal / two).bytes(), make(0, std::uint64_t{1} << 62).bytes());
  // In units of 2^-16445 this is 2^63 - 1: the integer bit goes and the 63 bits below it are all
  // set.
  EXPECT_EQ((smallest_normal - smallest_subnormal).bytes(),
            make(0, ~std::uint64_t{0} >> 1).bytes());
  // The carry reaches bit 63, so the exponent field has to go from 0 to 1. Left at 0 it would
  // encode the same value as a pseudo-denormal, which the byte comparison tells apart.
  EXPECT_EQ((make(0, ~std::uint64_t{0} >> 1) + smallest_subnormal).bytes(),
            smallest_normal.bytes());
  EXPECT_TRUE(smallest_subnormal > zero);
  // A pseudo-denormal reads as the denormal of the same significand: 2^-16382.
  EXPECT_TRUE(pseudo_denormal == smallest_normal);
  // Arithmetic returns the normal encoding, with field 1, even when the operand came with field 0.
  EXPECT_EQ((pseudo_denormal * one).bytes(), smallest_normal.bytes());
}

TEST(real80, infinities) {
  EXPECT_EQ((infinity + largest).bytes(), infinity.bytes());
  EXPECT_EQ((one / infinity).bytes(), zero.bytes());
  EXPECT_EQ((-infinity * two).bytes(), (-infinity).bytes());
  EXPECT_EQ(square_root(infinity).bytes(), infinity.bytes());
  EXPECT_TRUE(largest < infinity);
  EXPECT_EQ(console::format_real(-infinity, 5, 0), " -INF");
}

TEST(real80, fatal_outcomes) {
  // The computation is a callable so that building the table runs none of them; a fatal one must
  // run only under exit_code_of.
  struct fatal_case {
    const char* what;
    std::function<void()> computation;
    int exit_code;
  };
  // A result too large gives 205 and a zero divisor 200, but 0 / 0 counts as an invalid operation,
  // 207, like the other operands without a meaningful result. Underflow is not fatal: half the
  // smallest subnormal ends with 0.
  const fatal_case cases[] = {
      {"largest + largest", [] { (void)(largest + largest); }, 205},
      {"largest * 2", [] { (void)(largest * two); }, 205},
      {"-largest / 0.5", [] { (void)(-largest / (one / two)); }, 205},
      {"1 / 0", [] { (void)(one / zero); }, 200},
      {"-1 / -0", [] { (void)(-one / negative_zero); }, 200},
      {"0 / 0", [] { (void)(zero / zero); }, 207},
      {"sqrt(-1)", [] { (void)square_root(-one); }, 207},
      {"sqrt(-smallest subnormal)", [] { (void)square_root(-smallest_subnormal); }, 207},
      {"infinity - infinity", [] { (void)(infinity - infinity); }, 207},
      {"infinity * 0", [] { (void)(infinity * zero); }, 207},
      {"NaN + 1", [] { (void)(quiet_nan + one); }, 207},
      {"NaN < 1", [] { (void)(quiet_nan < one); }, 207},
      {"unnormal * 1", [] { (void)(unnormal * one); }, 207},
      {"largest * 1", [] { (void)(largest * one); }, 0},
      {"smallest subnormal / 2", [] { (void)(smallest_subnormal / two); }, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exit_code_of(c.computation), c.exit_code) << c.what;
  }
}

// The products 2 x 3 x ... x n and the sums of Fibonacci terms, as the programs form them.
real80 factorial(int n) {
  // Each product is rounded to the type before the next factor, so for large n the last digits can
  // depend on this ascending order. Below 2 the loop does not run and the result is 1.
  real80 product{1};
  for (int factor = 2; factor <= n; ++factor) {
    product = product * real80{factor};
  }
  return product;
}

real80 fibonacci(int n) {
  // The pair starts as F(2) and F(1), so n up to 2 gives 1, and after step k term holds F(k).
  real80 term{1};
  real80 previous{1};
  for (int k = 3; k <= n; ++k) {
    const real80 saved = term;
    term = term + previous;
    previous = saved;
  }
  return term;
}

TEST(real80, computed_values_as_written) {
  struct computed_case {
    const char* what;
    real80 value;
    const char* text;
  };
  const real80 half = one / two;
  // At most 18 significant digits are shown and zeros fill the rest: F(88) is 1100087778366101931
  // but ends in 930. From 10^36 on the form is scientific, with a space in place of a plus sign,
  // so 32! and 33! lie on either side of the switch, as do F(173) and F(174).
  const computed_case cases[] = {
      {"20!", factorial(20), "2432902008176640000"},
      {"21!", factorial(21), "51090942171709440000"},
      {"25!", factorial(25), "15511210043330986000000000"},
      {"32!", factorial(32), "263130836933693530000000000000000000"},
      {"33!", factorial(33), " 8.68331761881188650E+0036"},
      {"100!", factorial(100), " 9.33262154439441526E+0157"},
      {"170!", factorial(170), " 7.25741561530799896E+0306"},
      {"2.5 x 3.5 x 4.5", real80{5} * half * (real80{7} * half) * (real80{9} * half), "39"},
      {"2.5 x 3.5", real80{5} * half * (real80{7} * half), "9"},
      {"F(50)", fibonacci(50), "12586269025"},
      {"F(87)", fibonacci(87), "679891637638612258"},
      {"F(88)", fibonacci(88), "1100087778366101930"},
      {"F(100)", fibonacci(100), "354224848179261915000"},
      {"F(173)", fibonacci(173), "638817435613190342000000000000000000"},
      {"F(174)", fibonacci(174), " 1.03362832342818950E+0036"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::format_real(c.value, 0, 0), c.text) << c.what;
  }
}

}  // namespace
