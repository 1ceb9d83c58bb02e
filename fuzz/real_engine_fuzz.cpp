// The real engine on operands the fuzzer picks: every operation of both types against the exact
// GMP reference (and real80 against the hardware on x86-64), bit for bit and fatal code for
// fatal code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "real_oracle.hpp"

namespace {

using namespace real_oracle;

constexpr operation operations[] = {operation::add, operation::subtract, operation::multiply,
                                    operation::divide, operation::square_root};

template <class layout>
typename layout::bytes take_bytes(const std::uint8_t*& data) {
  typename layout::bytes b{};
  std::memcpy(b.data(), data, b.size());
  data += b.size();
  return b;
}

// Finite encodings only: the reference knows no infinities, NaNs or unnormals.
bool finite_real80(const real80_layout::bytes& b) {
  const unsigned field = (b[8] | (b[9] << 8)) & 0x7FFFu;
  const bool integer_bit = (b[7] & 0x80u) != 0;
  return field != 0x7FFF && (field == 0 ? !integer_bit : integer_bit);
}

template <class layout>
void check(operation op, const typename layout::bytes& a, const typename layout::bytes& b) {
  const outcome expected = reference(op, layout::decode(a), layout::decode(b), layout::format);
  const outcome actual = run<layout>(op, a, b);
  if (!same<layout>(expected, actual)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t needed = 1 + 2 * 6 + 2 * 10;
  if (size < needed) {
    return 0;
  }
  const operation op = operations[data[0] % 5];
  const std::uint8_t* next = data + 1;
  const auto a48 = take_bytes<real48_layout>(next);
  const auto b48 = take_bytes<real48_layout>(next);
  const auto a80 = take_bytes<real80_layout>(next);
  const auto b80 = take_bytes<real80_layout>(next);
  check<real48_layout>(op, a48, b48);
  if (finite_real80(a80) && finite_real80(b80)) {
    check<real80_layout>(op, a80, b80);
#if defined(__x86_64__)
    if (!same<real80_layout>(hardware(op, a80, b80), run<real80_layout>(op, a80, b80))) {
      std::abort();
    }
#endif
  }
  return 0;
}
