/*
 * Reads a real from one input token and writes one as formatted text; both real types share the
 * reading path and differ only in the parser.
 */
#include "console/real_io.hpp"

#include "session.hpp"
#include "text_input.hpp"

namespace console {

namespace {

constexpr std::size_t real_token_length = 64;

template <typename Real, typename Parser>
void read_real_with(Real& value, Parser parse) {
  const auto token = detail::take_token(real_token_length);
  // A missing token and an unreadable one lead to the same error, and value is assigned only after
  // a successful parse.
  const auto parsed = token ? parse(*token) : std::nullopt;
  if (!parsed) {
    stop_with_error(error_code::number_not_readable, "read_real");
  }
  value = *parsed;
}

}  // namespace

void read_real(real48& value) {
  read_real_with(value, parse_real48);
}

void read_real(real80& value) {
  read_real_with(value, parse_real80);
}

void write_real(const real48& value, std::int32_t width, std::int32_t decimals) {
  detail::write_cp437(format_real(value, width, decimals), 0);
}

void write_real(const real80& value, std::int32_t width, std::int32_t decimals) {
  detail::write_cp437(format_real(value, width, decimals), 0);
}

}  // namespace console
