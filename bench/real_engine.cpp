// The real engine's add, multiply, divide and square root for real48 and real80 against the
// hardware's long double on the same values, printed as times per operation and their ratios.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <type_traits>
#include <vector>

#include "console/real48.hpp"
#include "console/real80.hpp"

namespace {

// Random samples are drawn once and turned into four operand sets: real48, real80, and long double
// holding the same values cut to 40 and to 64 bits. One measuring template runs on each set, so
// the engine and the hardware go through the same loops over the same numbers. For each operation
// the best time of each set is kept and printed, followed by the engine's time divided by that of
// the long double set of equal precision.
constexpr std::size_t count = 4096;
// Each measurement lasts at least this long, so four operations, seven rounds and four operand
// sets take at least 4 x 7 x 4 x 50 ms = 5.6 s.
constexpr auto minimum_time = std::chrono::milliseconds(50);
// Each figure is the best of this many interleaved measurements, so that a busy machine
// disturbs the engine and the hardware alike and the ratios stay steady.
constexpr int rounds = 7;

// A finite value: significand x 2^(exponent - 63), bit 63 of the significand set.
struct sample {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

console::real80 to_real80(const sample& s) {
  console::real80::byte_array b{};
  for (std::size_t i = 0; i < 8; ++i) {
    b[i] = static_cast<std::uint8_t>(s.significand >> (8 * i));
  }
  // The sign goes in bit 15 above the biased exponent: 1.0 has exponent 0 and gives 0x3FFF, stored
  // low byte first as FF 3F, while -1.0 gives 0xBFFF.
  const auto sign_exponent = static_cast<unsigned>((s.negative ? 0x8000 : 0) + s.exponent + 16383);
  b[8] = static_cast<std::uint8_t>(sign_exponent);
  b[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
  return console::real80::from_bytes(b);
}

// The top 40 bits of the significand.
console::real48 to_real48(const sample& s) {
  // The leading one, set in every sample, is masked off and the sign takes its place in bit 39:
  // 1.0 leaves 0, and -1.0 leaves only that bit, which becomes 0x80 in b[5].
  const std::uint64_t low40 = ((s.significand >> 24) & ((std::uint64_t{1} << 39) - 1)) |
                              (s.negative ? std::uint64_t{1} << 39 : 0);
  console::real48::byte_array b{};
  b[0] = static_cast<std::uint8_t>(s.exponent + 129);
  for (std::size_t i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(low40 >> (8 * (i - 1)));
  }
  return console::real48::from_bytes(b);
}

long double to_long_double(const sample& s, int bits) {
  // Clears all but the top `bits` bits; 40 drops the low 24, as to_real48 does, so both sides
  // compute with equal values. `bits` must be 1 to 64, as shifting by 64 is undefined.
  const std::uint64_t kept = s.significand >> (64 - bits) << (64 - bits);
  const long double magnitude = std::ldexp(static_cast<long double>(kept), s.exponent - 63);
  return s.negative ? -magnitude : magnitude;
}

std::vector<sample> samples(std::mt19937_64& random, bool positive) {
  std::vector<sample> result(count);
  for (sample& s : result) {
    s.negative = !positive && random() % 2 == 0;
    s.exponent = static_cast<int>(random() % 41) - 20;
    // With bit 63 set no sample is zero, so dividing by b never divides by zero.
    s.significand = random() | (std::uint64_t{1} << 63);
  }
  return result;
}

// Keeps the compiler from merging the repetitions of a loop.
inline void clobber_memory() {
  __asm__ __volatile__("" : : : "memory");
}

// Nanoseconds per operation of `pass`, which runs the operation over all values once.
template <class Pass>
double nanoseconds_per_operation(Pass pass) {
  using clock = std::chrono::steady_clock;
  // This pass is left out of the count, so first-touch costs such as cold caches stay out of the
  // figure.
  pass();  // warm up
  std::size_t passes = 0;
  const auto start = clock::now();
  auto elapsed = clock::duration{};
  // Elapsed starts at zero, so at least one pass is timed and the division below never has a zero
  // divisor.
  while (elapsed < minimum_time) {
    pass();
    clobber_memory();
    ++passes;
    elapsed = clock::now() - start;
  }
  return std::chrono::duration<double, std::nano>(elapsed).count() /
         static_cast<double>(passes * count);
}

template <class T>
struct operands {
  std::vector<T> a, b, positive, result;
};

template <class T>
operands<T> convert(const std::vector<sample>& a, const std::vector<sample>& b,
                    const std::vector<sample>& positive, T (*to)(const sample&)) {
  operands<T> o;
  for (std::size_t i = 0; i < count; ++i) {
    o.a.push_back(to(a[i]));
    o.b.push_back(to(b[i]));
    o.positive.push_back(to(positive[i]));
  }
  // Sized here so that the timed loops only store into existing elements and never allocate.
  o.result.resize(count);
  return o;
}

enum class operation { add, multiply, divide, square_root };

template <class T>
double measure(operands<T>& o, operation op) {
  switch (op) {
    case operation::add:
      return nanoseconds_per_operation([&] {
        for (std::size_t i = 0; i < count; ++i) {
          o.result[i] = o.a[i] + o.b[i];
        }
      });
    case operation::multiply:
      return nanoseconds_per_operation([&] {
        for (std::size_t i = 0; i < count; ++i) {
          o.result[i] = o.a[i] * o.b[i];
        }
      });
    case operation::divide:
      return nanoseconds_per_operation([&] {
        for (std::size_t i = 0; i < count; ++i) {
          o.result[i] = o.a[i] / o.b[i];
        }
      });
    case operation::square_root:
      return nanoseconds_per_operation([&] {
        for (std::size_t i = 0; i < count; ++i) {
          using std::sqrt;
          // long double takes the standard sqrt; for the engine's types the unqualified
          // square_root is found through its argument's namespace. Both read the positive
          // operands, since a and b may hold negative values.
          if constexpr (std::is_same_v<T, long double>) {
            o.result[i] = sqrt(o.positive[i]);
          } else {
            o.result[i] = square_root(o.positive[i]);
          }
        }
      });
  }
  return 0;
}

}  // namespace

int main() {
  // The fixed seed gives the same operands on every run, so figures from different builds can be
  // compared.
  std::mt19937_64 random(2024);
  const auto a = samples(random, false);
  const auto b = samples(random, false);
  const auto positive = samples(random, true);
  auto r48 = convert<console::real48>(a, b, positive, to_real48);
  auto r80 = convert<console::real80>(a, b, positive, to_real80);
  auto hardware48 =
      convert<long double>(a, b, positive, [](const sample& s) { return to_long_double(s, 40); });
  auto hardware80 =
      convert<long double>(a, b, positive, [](const sample& s) { return to_long_double(s, 64); });

  std::printf("time per operation in ns, and the engine's time over the hardware's\n");
  std::printf("%-12s %9s %9s %9s %9s %8s %8s\n", "operation", "real48", "ld(48)", "real80",
              "ld(80)", "48/ld", "80/ld");
  const struct {
    const char* name;
    operation op;
  } rows[] = {{"add", operation::add},
              {"multiply", operation::multiply},
              {"divide", operation::divide},
              {"square root", operation::square_root}};
  for (const auto& row : rows) {
    // Larger than any real time, so the first round replaces it.
    double t48 = 1e300;
    double h48 = 1e300;
    double t80 = 1e300;
    double h80 = 1e300;
    for (int round = 0; round < rounds; ++round) {
      t48 = std::min(t48, measure(r48, row.op));
      h48 = std::min(h48, measure(hardware48, row.op));
      t80 = std::min(t80, measure(r80, row.op));
      h80 = std::min(h80, measure(hardware80, row.op));
    }
    std::printf("%-12s %9.2f %9.2f %9.2f %9.2f %7.2fx %7.2fx\n", row.name, t48, h48, t80, h80,
                t48 / h48, t80 / h80);
  }
  return 0;
}
