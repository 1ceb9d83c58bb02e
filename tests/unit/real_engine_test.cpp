// The real engine against slow exact references: GMP rationals decide every correctly rounded
// result and every fatal outcome; on x86-64 the hardware's extended type checks real80 too.
// Operands are generated from exponent edges x significand patterns plus seeded random values.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/real48.hpp"
#include "console/real80.hpp"
#include "console/runtime.hpp"
#include "real_oracle.hpp"

#if defined(__x86_64__)
#include <cmath>
#endif

namespace {

// Random operand pairs per operation and type; scaled down in unoptimised (sanitizer) builds.
#if defined(__OPTIMIZE__)
constexpr int pairs_per_operation = 100'000;
#else
constexpr int pairs_per_operation = 40'000;
#endif
// Limits the printed reports per check; mismatches past it are still counted, so the closing
// expectation gives the full number.
constexpr int reported_mismatches = 10;

using namespace real_oracle;

// --- Operand generation --------------------------------------------------------------------

class operand_source {
 public:
  explicit operand_source(const reference_format& f, std::uint64_t seed) : f_(f), random_(seed) {}

  // Draws from 0 to n - 1. n must be positive, as 0 would divide by zero and a negative n would
  // turn into a huge unsigned one.
  long below(long n) { return static_cast<long>(random_() % static_cast<std::uint64_t>(n)); }
  // Both ends are included, and low must not exceed high.
  long between(long low, long high) { return low + below(high - low + 1); }

  // The exponent of the smallest nonzero value. A lone lowest bit lies precision - 1 places under
  // the top bit, so 64 bits and a minimum of -16382 give -16445.
  long lowest_exponent() const {
    return f_.subnormals ? f_.min_exponent - f_.precision + 1 : f_.min_exponent;
  }
  // Needed because pair() derives one exponent from another and may land outside the range.
  long clamped(long exponent) const {
    return std::clamp(exponent, lowest_exponent(), f_.max_exponent);
  }

  // An exponent from the whole range or one of its edges.
  long exponent() {
    // One draw in five goes to the whole range, one to the bottom edge and one to the top edge.
    // The other two stay near 0, where two independent operands often overlap.
    const long p = f_.precision;
    switch (below(5)) {
      case 0:
        return between(lowest_exponent(), f_.max_exponent);
      case 1:
        return between(lowest_exponent(), f_.min_exponent + p + 2);
      case 2:
        return between(f_.max_exponent - p - 2, f_.max_exponent);
      default:
        return between(-p - 2, p + 2);
    }
  }

  // A significand of `precision` bits with the top bit set, from the patterns that find faults.
  mpz_class significand() {
    // j ends at p - 2, so the patterns that add or subtract 2^j leave the top bit set, which
    // value_with_exponent relies on.
    const long p = f_.precision;
    const mpz_class top = power_of_two_integer(p - 1);
    const mpz_class all_ones = power_of_two_integer(p) - 1;
    const long j = below(p - 1);
    switch (below(9)) {
      case 0:
        return top;
      case 1:
        return top + 1;
      case 2:
        return all_ones;
      case 3:
        return top + power_of_two_integer(j);  // a walking one
      case 4:
        return all_ones - power_of_two_integer(j);  // a walking zero
      case 5:
        return top + power_of_two_integer(j) - 1;  // a run of ones from the bottom
      case 6: {  // a short significand: products and quotients meet exact ties
        // Clears the low p - kept bits. With p = 64, two factors of 33 bits have a product of 65
        // or 66 bits; one of 65 bits with its last bit set lies exactly halfway between two
        // results.
        const long kept = between(1, p);
        const auto dropped = static_cast<mp_bitcnt_t>(p - kept);
        return (random_bits() | top) >> dropped << dropped;
      }
      default:
        return random_bits() | top;
    }
  }

  // In fields the value is significand x 2^(exponent - precision + 1), so the exponent is that of
  // the top bit when all precision bits are used.
  fields value_with_exponent(long exponent) {
    fields x;
    x.zero = false;
    x.negative = below(2) == 0;
    x.exponent = clamped(exponent);
    x.significand = significand();
    // An exponent of min_exponent - 3 drops the three lowest bits of the pattern and leaves the
    // value on the scale of min_exponent. Without subnormals clamped() stops at min_exponent and
    // this branch is not taken.
    if (x.exponent < f_.min_exponent) {  // subnormal: shift the pattern down to the fixed scale
      x.significand >>= static_cast<mp_bitcnt_t>(f_.min_exponent - x.exponent);
      x.exponent = f_.min_exponent;
      if (x.significand == 0) {
        x.significand = 1;
      }
    }
    return x;
  }

  // Zeros, the named edge values, or a generated value.
  fields value(long exponent) {
    // Of 100 draws two give a zero and four an edge value, both ignoring the exponent asked for;
    // the other 94 use it.
    const long pick = below(100);
    if (pick < 2) {
      return zero_fields(below(2) == 0, f_);
    }
    if (pick < 6) {
      return edge_value();
    }
    return value_with_exponent(exponent);
  }

  // Subnormal edge values keep min_exponent and show their size by a significand below 2^(p-1),
  // the same form value_with_exponent produces.
  fields edge_value() {
    fields x;
    x.zero = false;
    x.negative = below(2) == 0;
    const long p = f_.precision;
    switch (below(5)) {
      case 0:  // the largest finite value
        x.exponent = f_.max_exponent;
        x.significand = power_of_two_integer(p) - 1;
        break;
      case 1:  // the smallest normal value
        x.exponent = f_.min_exponent;
        x.significand = power_of_two_integer(p - 1);
        break;
      case 2:  // one
        x.exponent = 0;
        x.significand = power_of_two_integer(p - 1);
        break;
      case 3:  // the smallest subnormal value (or the smallest normal one)
        x.exponent = f_.min_exponent;
        x.significand = f_.subnormals ? mpz_class(1) : power_of_two_integer(p - 1);
        break;
      default:  // the largest subnormal value (or the smallest normal one's successor)
        x.exponent = f_.min_exponent;
        // GMP's operators return expression objects of differing types, so both arms are converted
        // to mpz_class to give the conditional one type.
        x.significand = f_.subnormals ? mpz_class(power_of_two_integer(p - 1) - 1)
                                      : mpz_class(power_of_two_integer(p - 1) + 1);
        break;
    }
    return x;
  }

  // A pair whose exponents meet in the ways that matter for the operation.
  std::pair<fields, fields> pair(operation op) {
    const long p = f_.precision;
    const long a = exponent();
    long b = exponent();
    // The lower edge reaches from min_exponent down to p + 1 places below it, so that results fall
    // among the subnormals and also beneath the smallest of them.
    const long edge = below(2) == 0 ? f_.max_exponent : f_.min_exponent - below(p + 2);
    // A quarter of the pairs have close exponents and a quarter aim at the edge; the remaining
    // half keep two independent exponents.
    switch (below(4)) {
      case 0:  // close exponents: cancellation, carries, ties in additions
        b = a + between(-p - 3, p + 3);
        break;
      case 1:  // results near the edges of the range
        // Exponents add in a product and subtract in a quotient, so b is solved from the wanted
        // result. With a = 100 and an edge of 16383, b is about 16283 for a product and about
        // -16283 for a quotient. The spread of 2 covers both sides of the limit.
        if (op == operation::multiply) {
          b = edge - a + between(-2, 2);
        } else if (op == operation::divide) {
          b = a - edge + between(-2, 2);
        } else {
          b = a + between(-2, 2);
        }
        break;
      default:
        break;
    }
    // The braces fix the evaluation from left to right, so a seed gives the same operands with any
    // compiler. As plain function arguments the two draws could swap.
    return {value(a), value(b)};
  }

  // Radicands: any value, or an exact square of a short significand.
  fields radicand() {
    // Three in four radicands are general values, negative ones included, so the fatal outcome of
    // a negative radicand is tested too.
    if (below(4) != 0) {
      return value(exponent());
    }
    // The root has half the precision, with its top bit set, so its square fits the significand
    // without rounding.
    const long half = f_.precision / 2;
    const mpz_class root = (random_bits() >> static_cast<mp_bitcnt_t>(f_.precision - half)) |
                           power_of_two_integer(half - 1);
    fields x;
    x.zero = false;
    x.significand = root * root;
    // The square is one bit short of twice the root's width or exactly that wide, so it is shifted
    // up until its top bit sits at precision - 1. A root of 2^31 squares to 2^62, which is 63 bits
    // wide and moves up by one for p = 64.
    const long width = static_cast<long>(mpz_sizeinbase(x.significand.get_mpz_t(), 2));
    x.significand <<= static_cast<mp_bitcnt_t>(f_.precision - width);
    // Halving the limits and doubling the draw keeps the exponent even and in range. Below
    // min_exponent a subnormal would lose low bits of the square, so an ordinary generated value
    // takes its place.
    x.exponent = 2 * between(lowest_exponent() / 2 + 1, f_.max_exponent / 2);
    return x.exponent < f_.min_exponent ? value_with_exponent(x.exponent) : x;
  }

 private:
  // Keeps the upper bits of one 64-bit draw, giving a number below 2^precision whose top bit may
  // be clear; callers set that bit themselves. The precision must not exceed 64.
  mpz_class random_bits() {
    mpz_class bits(static_cast<unsigned long>(random_()));
    return bits >> static_cast<mp_bitcnt_t>(64 - f_.precision);
  }

  // Held by reference, so the format has to outlive the source; callers pass the layout's own
  // static format.
  const reference_format& f_;
  std::mt19937_64 random_;
};

// Checks one operation on generated operands against the exact reference, and for real80 on
// x86-64 against the hardware as well.
template <class layout>
void check_operation(operation op, std::uint64_t seed) {
  const reference_format& f = layout::format;
  operand_source source(f, seed);
  int mismatches = 0;
  // Counts every mismatch but prints only the first few. A pair that differs from both the exact
  // reference and the hardware is counted twice.
  const auto report = [&](const char* against, const auto& a, const auto& b,
                          const outcome& expected, const outcome& actual) {
    if (++mismatches <= reported_mismatches) {
      ADD_FAILURE() << name_of(op) << " against " << against << ": a=" << hex(a) << " b=" << hex(b)
                    << " expected " << describe<layout>(expected) << " actual "
                    << describe<layout>(actual);
    }
  };
  for (int i = 0; i < pairs_per_operation; ++i) {
    fields x;
    // The square root has one operand; y stays a positive zero so that encoding and reporting work
    // the same for every operation.
    fields y = zero_fields(false, f);
    if (op == operation::square_root) {
      x = source.radicand();
    } else {
      std::tie(x, y) = source.pair(op);
    }
    // The reference gets the operands decoded from these bytes, not x and y, so it judges exactly
    // what the engine received even where a format cannot hold a generated field, such as a sign
    // on a real48 zero.
    const auto a = layout::encode(x);
    const auto b = layout::encode(y);
    // An outcome holds an exit code along with the value, so a fatal end is compared in the same
    // way as a result.
    const outcome actual = run<layout>(op, a, b);
    const outcome expected = reference(op, layout::decode(a), layout::decode(b), f);
    if (!same<layout>(expected, actual)) {
      report("exact reference", a, b, expected, actual);
    }
#if defined(__x86_64__)
    // The condition is decided at compile time, so hardware() is never instantiated with the
    // real48 layout, whose bytes it could not take as an extended value.
    if constexpr (std::is_same_v<layout, real80_layout>) {
      const outcome by_hardware = hardware(op, a, b);
      if (!same<layout>(by_hardware, actual)) {
        report("hardware", a, b, by_hardware, actual);
      }
    }
#endif
  }
  EXPECT_EQ(mismatches, 0) << name_of(op) << ": mismatches in " << pairs_per_operation;
}

// Each test has a fixed seed of its own, so a mismatch comes back on the next run and does not
// depend on which other tests ran.
TEST(real48_engine, add) {
  check_operation<real48_layout>(operation::add, 4801);
}
TEST(real48_engine, subtract) {
  check_operation<real48_layout>(operation::subtract, 4802);
}
TEST(real48_engine, multiply) {
  check_operation<real48_layout>(operation::multiply, 4803);
}
TEST(real48_engine, divide) {
  check_operation<real48_layout>(operation::divide, 4804);
}
TEST(real48_engine, square_root) {
  check_operation<real48_layout>(operation::square_root, 4805);
}

TEST(real80_engine, add) {
  check_operation<real80_layout>(operation::add, 8001);
}
TEST(real80_engine, subtract) {
  check_operation<real80_layout>(operation::subtract, 8002);
}
TEST(real80_engine, multiply) {
  check_operation<real80_layout>(operation::multiply, 8003);
}
TEST(real80_engine, divide) {
  check_operation<real80_layout>(operation::divide, 8004);
}
TEST(real80_engine, square_root) {
  check_operation<real80_layout>(operation::square_root, 8005);
}

// The six comparisons against the order of the exact values, on the same kind of operands.
template <class layout>
void check_comparisons(std::uint64_t seed) {
  const reference_format& f = layout::format;
  operand_source source(f, seed);
  int mismatches = 0;
  for (int i = 0; i < pairs_per_operation / 4; ++i) {
    auto [x, y] = source.pair(operation::add);
    // Random pairs are seldom equal, so every eighth one is made equal to exercise the equality
    // side of all six operators.
    if (i % 8 == 0) {
      y = x;  // equal values, and zeros of both signs
    }
    const auto a = layout::make(layout::encode(x));
    const auto b = layout::make(layout::encode(y));
    // Both zeros have the exact value 0, so the order is 0 and the operators must treat them as
    // equal.
    const int order = cmp(value_of(x, f), value_of(y, f));
    const bool right = (a == b) == (order == 0) && (a != b) == (order != 0) &&
                       (a < b) == (order < 0) && (a <= b) == (order <= 0) &&
                       (a > b) == (order > 0) && (a >= b) == (order >= 0);
    // The count rises only when a comparison is wrong, because && skips the increment otherwise.
    if (!right && ++mismatches <= reported_mismatches) {
      ADD_FAILURE() << "compare a=" << hex(a.bytes()) << " b=" << hex(b.bytes())
                    << " expected order " << order;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(real48_engine, compare) {
  check_comparisons<real48_layout>(4806);
}
TEST(real80_engine, compare) {
  check_comparisons<real80_layout>(8006);
}

// Whole numbers convert exactly: the edges and a random spread of every magnitude.
template <class layout>
void check_from_integer(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::int32_t> values{0,
                                   1,
                                   -1,
                                   2,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::min() + 1};
  for (int i = 0; i < 2000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    // A shift by 0 to 31 places spreads the values over every bit length, where plain draws are
    // nearly all large. Any shift above 0 gives a non-negative number; the unshifted value pushed
    // next supplies the negative ones.
    values.push_back(static_cast<std::int32_t>(bits >> (random() % 32)));
    values.push_back(static_cast<std::int32_t>(bits));
  }
  for (const std::int32_t v : values) {
    const auto actual = layout::decode(typename layout::real(v).bytes());
    EXPECT_EQ(value_of(actual, layout::format), mpq_class(static_cast<long>(v))) << v;
    // The exact value cannot show the sign of a zero, so a 0 converted to negative zero would pass
    // the check above.
    EXPECT_FALSE(actual.negative && actual.zero) << v;
  }
}

TEST(real48_engine, from_integer) {
  check_from_integer<real48_layout>(4807);
}
TEST(real80_engine, from_integer) {
  check_from_integer<real80_layout>(8007);
}

// --- Decimal reading and writing against the exact values ----------------------------------

mpq_class power_of_ten(long exponent) {
  // GMP's power takes an unsigned exponent, so the magnitude is raised and then inverted. 1/p is
  // already in lowest terms, as the rational operations require.
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  return exponent < 0 ? mpq_class(1, p) : mpq_class(p);
}

// The exact value of a token in the grammar the readers accept.
mpq_class token_value(const std::string& token) {
  // Expects a token of valid form. The point is removed by lowering the exponent once for each
  // digit after it: 1.25e3 becomes 125 with exponent 3 - 2 = 1, which is 1250.
  const std::size_t e = token.find_first_of("eE");
  const std::string mantissa = token.substr(0, e);
  long exponent = e == std::string::npos ? 0 : std::stol(token.substr(e + 1));
  std::string digits;
  bool after_point = false;
  for (const char c : mantissa) {
    if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      exponent -= after_point ? 1 : 0;
    }
  }
  // The base is given because GMP's default would read digits with a leading zero as octal.
  mpq_class value(mpz_class(digits.empty() ? "0" : digits, 10));
  value *= power_of_ten(exponent);
  // A rational has no negative zero, so "-0" comes back as plain 0 and the caller must take the
  // sign from the token.
  return token[0] == '-' ? mpq_class(-value) : value;
}

// An exact decimal token for a dyadic value, with as many fraction digits as it takes.
std::string exact_token(const mpq_class& x) {
  mpq_class magnitude = abs(x);
  long fraction_digits = 0;
  // Each factor of 10 cancels one 2 in the denominator, so 3/8 takes three steps and leaves 375. A
  // denominator with a prime factor other than 2 or 5 would keep the loop running forever.
  while (magnitude.get_den() != 1) {
    magnitude *= 10;
    ++fraction_digits;
  }
  std::string digits = magnitude.get_num().get_str();
  // Ensures a digit before the point: 375 with three fraction digits becomes 0375, hence 0.375. A
  // whole number has no fraction digits and ends in the point, a form the readers accept.
  if (static_cast<long>(digits.size()) <= fraction_digits) {
    digits.insert(0, static_cast<std::size_t>(fraction_digits) - digits.size() + 1, '0');
  }
  const std::size_t point = digits.size() - static_cast<std::size_t>(fraction_digits);
  std::string token = sgn(x) < 0 ? "-" : "";
  token.append(digits, 0, point);
  token += '.';
  token.append(digits, point);
  return token;
}

template <class layout>
class token_source {
 public:
  explicit token_source(std::uint64_t seed) : operands_(layout::format, seed), random_(seed) {}

  // One token in three lies on or beside a rounding boundary and is written without an exponent,
  // so the limit applies only to the random ones.
  std::string next(long exponent_limit) {
    switch (random_() % 3) {
      case 0:
        return near_representable();
      default:
        return random_token(exponent_limit);
    }
  }

 private:
  // Digits, a point and an exponent of any kind the grammar allows.
  std::string random_token(long exponent_limit) {
    std::string token = random_() % 2 == 0 ? "-" : (random_() % 4 == 0 ? "+" : "");
    // Up to 21 digits on each side of the point, so many tokens carry more digits than the
    // significand can hold.
    const auto whole_digits = static_cast<int>(random_() % 22);
    const auto fraction_digits = static_cast<int>(random_() % 22);
    // One digit, 0 or 9, is favoured through the whole token, giving long runs in which a carry
    // travels far or the deciding digit comes late.
    const char run = "09"[random_() % 2];
    const auto digit = [&] {
      return random_() % 3 == 0 ? run : static_cast<char>('0' + random_() % 10);
    };
    for (int i = 0; i < whole_digits; ++i) {
      token += digit();
    }
    // Without whole digits the point is required, and the loop then writes at least one digit
    // after it, since a lone point is no number. With whole digits a bare trailing point may
    // appear.
    if (fraction_digits > 0 || whole_digits == 0 || random_() % 4 == 0) {
      token += '.';
      for (int i = 0; i < fraction_digits || (whole_digits == 0 && i == 0); ++i) {
        token += digit();
      }
    }
    if (random_() % 4 != 0) {
      long exponent =
          static_cast<long>(random_() % static_cast<std::uint64_t>(2 * exponent_limit + 1)) -
          exponent_limit;
      // Subtracting the whole digits puts the leading digit of the value within a few places of
      // the largest or smallest power of ten. The clamp matters because the readers refuse a
      // larger exponent whatever the value, while the reference looks at the value alone.
      if (random_() % 2 == 0) {  // near the ends of the range of values
        const long edge = random_() % 2 == 0 ? layout::decimal_max : layout::decimal_min;
        exponent = std::clamp(edge - whole_digits + static_cast<long>(random_() % 5) - 2,
                              -exponent_limit, exponent_limit);
      }
      token += random_() % 2 == 0 ? "e" : "E";
      token += std::to_string(exponent);
    }
    return token;
  }

  // A value of the type, the midpoint to its successor, or just beside that midpoint: ties and
  // the half-ulp boundary, written out exactly.
  std::string near_representable() {
    const reference_format& f = layout::format;
    // Moderate exponents keep the exact token short, since each bit below the point costs one more
    // fraction digit.
    fields x = operands_.value_with_exponent(operands_.between(-20, f.precision + 10));
    mpq_class value = value_of(x, f);
    const mpq_class ulp = power_of_two(x.exponent - f.precision + 1);
    // The step has the sign of the value, so the midpoint lies away from zero for negative values
    // too.
    const mpq_class step = x.negative ? mpq_class(-ulp) : ulp;
    switch (random_() % 4) {
      case 0:
        break;
      case 1:
        value += step / 2;
        break;
      case 2:
        // The offset is tiny: 2^-72 of a step for 64 bits. A reader that ignores the far digits
        // would take the token for an exact tie.
        value += step / 2 + step / power_of_two(f.precision + 8);
        break;
      default:
        value += step / 2 - step / power_of_two(f.precision + 8);
        break;
    }
    return exact_token(value);
  }

  operand_source operands_;
  std::mt19937_64 random_;
};

template <class layout>
void check_reading(std::uint64_t seed, long exponent_limit,
                   std::optional<typename layout::real> (*parse)(std::string_view)) {
  const reference_format& f = layout::format;
  token_source<layout> tokens(seed);
  int mismatches = 0;
  for (int i = 0; i < pairs_per_operation / 5; ++i) {
    const std::string token = tokens.next(exponent_limit);
    const mpq_class exact = token_value(token);
    // The sign of a zero comes from the token because the exact value has lost it. Values too
    // small for the type are nonzero here and go through the rounding.
    outcome expected =
        exact == 0 ? outcome{0, zero_fields(token[0] == '-', f)} : round_reference(exact, f);
    // The readers report failure with an empty result, not a fatal exit, so both sides use the
    // code 106 for an unreadable token.
    if (expected.exit_code != 0) {
      expected.exit_code = 106;
    }
    const auto read = parse(token);
    const outcome actual = read ? outcome{0, layout::decode(read->bytes())} : outcome{106, {}};
    if (!same<layout>(expected, actual) && ++mismatches <= reported_mismatches) {
      ADD_FAILURE() << "read \"" << token << "\": expected " << describe<layout>(expected)
                    << " actual " << describe<layout>(actual);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// 63 is the largest exponent the real48 reader accepts; for real80 it is 4998.
TEST(real48_engine, reads_decimal_text) {
  check_reading<real48_layout>(4808, 63, console::parse_real48);
}
TEST(real80_engine, reads_decimal_text) {
  check_reading<real80_layout>(8008, 4998, console::parse_real80);
}

// The written text of an exact value: rounded half up at 10^-decimals and to `significant`
// digits, fixed form, or scientific form once the rounded value reaches 10^36.
std::string reference_text(const fields& x, const reference_format& f, int width, int decimals,
                           int significant, bool scientific) {
  const mpq_class magnitude = abs(value_of(x, f));
  long leading = 0;  // floor(log10(magnitude))
  // Zero has no leading digit, and the first loop below would never end for it, so its position
  // stays 0.
  if (magnitude != 0) {
    const long bits = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
                      static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2));
    // The difference in bit lengths approximates log2, and 0.30103 turns it into log10. The loops
    // then correct the estimate: 1000 has 10 bits against 1, so 9 x 0.30103 gives 2, which the
    // second loop raises to 3.
    leading = bits * 30103 / 100000;
    while (power_of_ten(leading) > magnitude) {
      --leading;
    }
    while (power_of_ten(leading + 1) <= magnitude) {
      ++leading;
    }
  }
  // unit receives the power of ten of the last digit kept, the coarser of the wanted decimals and
  // the limit on significant digits. With 18 digits, 1100087778366101931 has its leading digit at
  // 18, so unit is 1 and the last digit is rounded away. Adding one half before the division
  // rounds ties up in magnitude.
  const auto rounded = [&](long shown_decimals, long& unit) {
    unit = std::max(-shown_decimals, leading - significant + 1);
    const mpq_class scaled = magnitude / power_of_ten(unit) + mpq_class(1, 2);
    return mpz_class(scaled.get_num() / scaled.get_den());
  };
  long unit = 0;
  std::string text = x.negative ? "-" : "";
  // The form is chosen from the value rounded to a whole number: 999999999999999999.9e18 rounds up
  // to 10^18 units of 10^18, so its power is 36 and it becomes scientific.
  const mpz_class whole = rounded(0, unit);
  const std::string whole_digits = whole.get_str();
  const long power = static_cast<long>(whole_digits.size()) - 1 + unit;
  if (scientific && whole != 0 && power >= 36) {
    // The added zeros guarantee 17 digits after the point. This form ignores the requested
    // decimals.
    std::string digits = whole_digits + std::string(18, '0');
    std::string exponent = std::to_string(power);
    text = (x.negative ? "-" : " ") + digits.substr(0, 1) + "." + digits.substr(1, 17) + "E+" +
           std::string(4 - exponent.size(), '0') + exponent;
  } else {
    // Rounds the magnitude again, now to the requested decimals. The sign was set beforehand, so a
    // negative value that rounds to 0 still shows its minus.
    std::string digits = rounded(decimals, unit).get_str();
    if (unit >= 0) {
      // With unit above 0 the dropped places are filled with zeros; a lone 0 is left alone so that
      // it does not become a row of them.
      text += (digits == "0" ? digits : digits + std::string(static_cast<std::size_t>(unit), '0'));
      if (decimals > 0) {
        text += "." + std::string(static_cast<std::size_t>(decimals), '0');
      }
    } else {
      // unit is never below -decimals, so the count of trailing zeros cannot wrap. A real48 0.1
      // with 15 decimals stops at unit -11, and four zeros complete it.
      const auto fraction = static_cast<std::size_t>(-unit);
      if (digits.size() <= fraction) {
        digits.insert(0, fraction + 1 - digits.size(), '0');
      }
      text += digits.substr(0, digits.size() - fraction) + "." +
              digits.substr(digits.size() - fraction) +
              std::string(static_cast<std::size_t>(decimals) - fraction, '0');
    }
  }
  // Pads on the left only; text longer than the width is kept whole.
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

template <class layout>
void check_writing(std::uint64_t seed, int significant, bool scientific) {
  const reference_format& f = layout::format;
  operand_source source(f, seed);
  std::mt19937_64 random(seed);
  int mismatches = 0;
  for (int i = 0; i < pairs_per_operation / 5; ++i) {
    // Half the exponents lie between -70 and 130, around the switch to scientific form, since
    // 10^36 is close to 2^120. The others come from the whole range and its edges.
    const long exponent = random() % 2 == 0 ? source.between(-70, 130) : source.exponent();
    const fields x = source.value(exponent);
    const auto value = layout::make(layout::encode(x));
    const auto width = static_cast<int>(random() % 40);
    // Up to 25 decimals, more than the 11 or 18 significant digits, so the zero filling is tested
    // as well.
    const auto decimals = static_cast<int>(random() % 26);
    const std::string expected = reference_text(x, f, width, decimals, significant, scientific);
    const std::string actual = console::format_real(value, width, decimals);
    if (expected != actual && ++mismatches <= reported_mismatches) {
      ADD_FAILURE() << "write " << hex(value.bytes()) << " width " << width << " decimals "
                    << decimals << ": expected \"" << expected << "\" actual \"" << actual << '"';
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// real48 shows 11 significant digits in fixed form at any size; real80 shows 18 and may turn
// scientific.
TEST(real48_engine, writes_decimal_text) {
  check_writing<real48_layout>(4809, 11, false);
}
TEST(real80_engine, writes_decimal_text) {
  check_writing<real80_layout>(8009, 18, true);
}

}  // namespace
