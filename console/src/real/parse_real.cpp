// The readers of real number tokens: grammar, exact conversion, the type's own rounding.
#include "console/real48.hpp"
#include "console/real80.hpp"
#include "real/decimal_to_binary.hpp"
#include "real/real48_bits.hpp"
#include "real/real80_bits.hpp"

namespace console {

namespace {
constexpr std::int32_t real48_exponent_limit = 63;
constexpr std::int32_t real80_exponent_limit = 4998;
}  // namespace

// An unreadable token and a conversion whose outcome is not ok, such as overflow, both come back
// as nullopt; the program is not stopped here, so the caller decides what a failure means.
std::optional<real48> parse_real48(std::string_view token) {
  const auto text = real_engine::scan_decimal(token, real48_exponent_limit);
  if (!text) {
    return std::nullopt;
  }
  const auto converted = real_engine::from_decimal<real_engine::real48_format>(*text);
  if (converted.status != real_engine::outcome::ok) {
    return std::nullopt;
  }
  return real_engine::pack_real48(converted.value);
}

std::optional<real80> parse_real80(std::string_view token) {
  const auto text = real_engine::scan_decimal(token, real80_exponent_limit);
  if (!text) {
    return std::nullopt;
  }
  const auto converted = real_engine::from_decimal<real_engine::real80_format>(*text);
  if (converted.status != real_engine::outcome::ok) {
    return std::nullopt;
  }
  // pack_real80 yields only the two words, so real80_access has to build the value; pack_real48
  // already returns a finished real48.
  return real80_access::make(real_engine::pack_real80(converted.value));
}

}  // namespace console
