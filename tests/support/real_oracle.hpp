// Slow exact references for the two real types: GMP rationals decide the correctly rounded
// result and the fatal outcome of every operation. Shared by the engine's tests and its fuzzer.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "console/real48.hpp"
#include "console/real80.hpp"
#include "console/runtime.hpp"
#include "program_run.hpp"

#if defined(__x86_64__)
#include <cmath>
#endif

namespace real_oracle {

// The formats as the references see them, written down apart from the library's tables.
struct reference_format {
  long precision;
  long min_exponent;  // leading-bit exponent of the smallest normal value
  long max_exponent;  // leading-bit exponent of the largest finite value
  bool ties_to_even;
  bool subnormals;
  bool signed_zero;
  int zero_by_zero_code;
};

constexpr reference_format real48_reference{40, -128, 126, false, false, false, 200};
constexpr reference_format real80_reference{64, -16382, 16383, true, true, true, 207};

inline mpq_class power_of_two(long exponent) {
  mpq_class x = 1;
  if (exponent >= 0) {
    mpq_mul_2exp(x.get_mpq_t(), x.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
  } else {
    mpq_div_2exp(x.get_mpq_t(), x.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
  }
  return x;
}

inline mpz_class power_of_two_integer(long exponent) {
  mpz_class x = 1;
  mpz_mul_2exp(x.get_mpz_t(), x.get_mpz_t(), static_cast<mp_bitcnt_t>(exponent));
  return x;
}

// A finite value of a format: significand n and leading-bit exponent e, so that the value is
// n x 2^(e - precision + 1); subnormal values have e = min_exponent and n < 2^(precision - 1).
struct fields {
  bool negative = false;
  bool zero = true;
  long exponent = 0;
  mpz_class significand = 0;
};

// What an operation must give: a value or a fatal exit code.
struct outcome {
  int exit_code = 0;
  fields value;
};

// --- The two layouts, decoded and encoded by the test itself -------------------------------

struct real48_layout {
  using real = console::real48;
  using bytes = real::byte_array;
  static constexpr const reference_format& format = real48_reference;

  static bytes encode(const fields& x) {
    bytes b{};
    if (x.zero) {
      return b;
    }
    b[0] = static_cast<std::uint8_t>(x.exponent + 129);
    const mpz_class fraction = x.significand - power_of_two_integer(39);
    std::uint64_t low40 = mpz_get_ui(fraction.get_mpz_t());
    if (x.negative) {
      low40 |= std::uint64_t{1} << 39;
    }
    for (std::size_t i = 1; i <= 5; ++i) {
      b[i] = static_cast<std::uint8_t>(low40 >> (8 * (i - 1)));
    }
    return b;
  }

  static fields decode(const bytes& b) {
    fields x;
    if (b[0] == 0) {
      return x;
    }
    std::uint64_t low40 = 0;
    for (std::size_t i = 5; i >= 1; --i) {
      low40 = (low40 << 8) | b[i];
    }
    x.zero = false;
    x.negative = (low40 >> 39) != 0;
    x.exponent = b[0] - 129;
    x.significand = mpz_class(static_cast<unsigned long>(low40 & ((std::uint64_t{1} << 39) - 1))) +
                    power_of_two_integer(39);
    return x;
  }

  static real make(const bytes& b) { return real::from_bytes(b); }
  static bytes bytes_of(const real& x) { return x.bytes(); }
  // Decimal exponents of the largest and the smallest values.
  static constexpr long decimal_max = 38;
  static constexpr long decimal_min = -39;
};

struct real80_layout {
  using real = console::real80;
  using bytes = real::byte_array;
  static constexpr const reference_format& format = real80_reference;

  static bytes encode(const fields& x) {
    bytes b{};
    std::uint64_t significand = 0;
    unsigned field = 0;
    if (!x.zero) {
      significand = mpz_get_ui(x.significand.get_mpz_t());
      field = mpz_sizeinbase(x.significand.get_mpz_t(), 2) == 64
                  ? static_cast<unsigned>(x.exponent + 16383)
                  : 0;
    }
    for (std::size_t i = 0; i < 8; ++i) {
      b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    }
    const unsigned sign_exponent = field | (x.negative ? 0x8000u : 0u);
    b[8] = static_cast<std::uint8_t>(sign_exponent);
    b[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
    return b;
  }

  static fields decode(const bytes& b) {
    std::uint64_t significand = 0;
    for (std::size_t i = 8; i-- > 0;) {
      significand = (significand << 8) | b[i];
    }
    const auto sign_exponent = static_cast<unsigned>(b[8] | (b[9] << 8));
    fields x;
    x.negative = (sign_exponent & 0x8000u) != 0;
    x.zero = significand == 0;
    const long field = sign_exponent & 0x7FFF;
    x.exponent = field == 0 ? -16382 : field - 16383;
    x.significand = mpz_class(static_cast<unsigned long>(significand));
    return x;
  }

  static real make(const bytes& b) { return real::from_bytes(b); }
  static bytes bytes_of(const real& x) { return x.bytes(); }
  static constexpr long decimal_max = 4932;
  static constexpr long decimal_min = -4951;
};

static_assert(sizeof(unsigned long) == 8, "the references pass 64-bit significands through GMP");

inline mpq_class value_of(const fields& x, const reference_format& f) {
  if (x.zero) {
    return 0;
  }
  mpq_class v(x.significand);
  v *= power_of_two(x.exponent - f.precision + 1);
  return x.negative ? mpq_class(-v) : v;
}

inline fields zero_fields(bool negative, const reference_format& f) {
  fields x;
  x.negative = f.signed_zero && negative;
  return x;
}

// --- The reference rounding ----------------------------------------------------------------

// Rounds a non-zero rational by the format's rule, with an unbounded exponent first and the
// range checks after; subnormal formats round at the fixed position of the smallest exponent.
inline outcome round_reference(const mpq_class& q, const reference_format& f) {
  const bool negative = sgn(q) < 0;
  const mpq_class magnitude = abs(q);
  long exponent = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
                  static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2));
  if (magnitude < power_of_two(exponent)) {
    exponent -= 1;
  }
  if (f.subnormals && exponent < f.min_exponent) {
    exponent = f.min_exponent;
  }
  const mpq_class scaled = magnitude * power_of_two(f.precision - 1 - exponent);
  mpz_class n;
  mpz_fdiv_q(n.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  const int against_half = cmp(mpq_class(scaled - n), mpq_class(1, 2));
  const bool odd = mpz_odd_p(n.get_mpz_t()) != 0;
  if (against_half > 0 || (against_half == 0 && (!f.ties_to_even || odd))) {
    n += 1;
  }
  if (n == 0) {
    return outcome{0, zero_fields(negative, f)};
  }
  if (n == power_of_two_integer(f.precision)) {
    n = power_of_two_integer(f.precision - 1);
    exponent += 1;
  }
  if (exponent > f.max_exponent) {
    return outcome{205, {}};
  }
  if (!f.subnormals && exponent < f.min_exponent) {
    return outcome{0, zero_fields(negative, f)};
  }
  return outcome{0, fields{negative, false, exponent, n}};
}

// The root of a positive value: an integer root r of the value scaled by an even power of two,
// with r >= 2^(precision + 2); an inexact root lies strictly between r and r + 1, and r + 1/4
// rounds alike, since no rounding boundary lies there.
inline outcome square_root_reference(const mpq_class& x, const reference_format& f) {
  long shift = 2 * (f.precision + 4) - static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) +
               static_cast<long>(mpz_sizeinbase(x.get_den_mpz_t(), 2));
  shift += shift & 1;
  const mpq_class scaled = x * power_of_two(shift);  // an integer: x is dyadic
  const mpz_class radicand = scaled.get_num();
  mpz_class root;
  mpz_class remainder;
  mpz_sqrtrem(root.get_mpz_t(), remainder.get_mpz_t(), radicand.get_mpz_t());
  mpq_class value(root);
  if (remainder != 0) {
    value += mpq_class(1, 4);
  }
  return round_reference(value * power_of_two(-shift / 2), f);
}

// --- Operations and their references -------------------------------------------------------

enum class operation { add, subtract, multiply, divide, square_root };

inline const char* name_of(operation op) {
  switch (op) {
    case operation::add:
      return "add";
    case operation::subtract:
      return "subtract";
    case operation::multiply:
      return "multiply";
    case operation::divide:
      return "divide";
    case operation::square_root:
      return "square root";
  }
  return "?";
}

inline outcome reference(operation op, const fields& a, const fields& b,
                         const reference_format& f) {
  const mpq_class x = value_of(a, f);
  const mpq_class y = value_of(b, f);
  switch (op) {
    case operation::add:
    case operation::subtract: {
      const bool b_negative = op == operation::subtract ? !b.negative : b.negative;
      const mpq_class sum = op == operation::add ? mpq_class(x + y) : mpq_class(x - y);
      if (sum == 0) {  // both zero: their common sign; exact cancellation: +0
        return outcome{0, zero_fields(a.zero && b.zero && a.negative && b_negative, f)};
      }
      return round_reference(sum, f);
    }
    case operation::multiply:
      if (a.zero || b.zero) {
        return outcome{0, zero_fields(a.negative != b.negative, f)};
      }
      return round_reference(x * y, f);
    case operation::divide:
      if (b.zero) {
        return outcome{a.zero ? f.zero_by_zero_code : 200, {}};
      }
      if (a.zero) {
        return outcome{0, zero_fields(a.negative != b.negative, f)};
      }
      return round_reference(x / y, f);
    case operation::square_root:
      if (a.zero) {
        return outcome{0, zero_fields(a.negative, f)};
      }
      if (a.negative) {
        return outcome{207, {}};
      }
      return square_root_reference(x, f);
  }
  return {};
}

template <class layout>
typename layout::real apply(operation op, const typename layout::real& a,
                            const typename layout::real& b) {
  switch (op) {
    case operation::add:
      return a + b;
    case operation::subtract:
      return a - b;
    case operation::multiply:
      return a * b;
    case operation::divide:
      return a / b;
    case operation::square_root:
      return square_root(a);
  }
  return a;
}

// --- Running and reporting -----------------------------------------------------------------

// The bytes in hex, last byte first: the exponent and sign of a real80 lead.
template <class bytes>
std::string hex(const bytes& b) {
  std::ostringstream out;
  out << std::hex;
  for (std::size_t i = b.size(); i-- > 0;) {
    out << static_cast<unsigned>(b[i] >> 4) << static_cast<unsigned>(b[i] & 15);
  }
  return out.str();
}

template <class layout>
std::string describe(const outcome& o) {
  if (o.exit_code != 0) {
    return "stop " + std::to_string(o.exit_code);
  }
  return hex(layout::encode(o.value));
}

template <class layout>
inline outcome run(operation op, const typename layout::bytes& a, const typename layout::bytes& b) {
  try {
    const auto r = apply<layout>(op, layout::make(a), layout::make(b));
    return outcome{0, layout::decode(layout::bytes_of(r))};
  } catch (const console::program_stop& stop) {
    return outcome{stop.exit_code, {}};
  }
}

template <class layout>
bool same(const outcome& x, const outcome& y) {
  if (x.exit_code != 0 || y.exit_code != 0) {
    return x.exit_code == y.exit_code;
  }
  return layout::encode(x.value) == layout::encode(y.value);
}

#if defined(__x86_64__)
inline long double hardware_value(const real80_layout::bytes& b) {
  std::array<unsigned char, sizeof(long double)> raw{};
  std::memcpy(raw.data(), b.data(), b.size());
  long double x = 0;
  std::memcpy(&x, raw.data(), sizeof x);
  return x;
}

// The hardware's result, its exceptions read as the suite's fatal outcomes.
inline outcome hardware(operation op, const real80_layout::bytes& a,
                        const real80_layout::bytes& b) {
  const volatile long double x = hardware_value(a);
  const volatile long double y = hardware_value(b);
  if (op == operation::divide && y == 0) {
    return outcome{x == 0 ? 207 : 200, {}};
  }
  long double r = 0;
  switch (op) {
    case operation::add:
      r = x + y;
      break;
    case operation::subtract:
      r = x - y;
      break;
    case operation::multiply:
      r = x * y;
      break;
    case operation::divide:
      r = x / y;
      break;
    case operation::square_root:
      r = std::sqrt(static_cast<long double>(x));
      break;
  }
  if (std::isnan(r)) {
    return outcome{207, {}};
  }
  if (std::isinf(r)) {
    return outcome{205, {}};
  }
  real80_layout::bytes bytes{};
  std::memcpy(bytes.data(), &r, bytes.size());
  return outcome{0, real80_layout::decode(bytes)};
}
#endif

}  // namespace real_oracle
