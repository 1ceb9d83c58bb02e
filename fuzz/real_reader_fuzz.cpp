// read_real's token reading into both types on any text: a token the grammar takes gives its
// exact value correctly rounded by the type's rule (or 106 beyond the range); any other text
// gives 106.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "real_oracle.hpp"

namespace {

using namespace real_oracle;

mpq_class power_of_ten(long exponent) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  return exponent < 0 ? mpq_class(1, p) : mpq_class(p);
}

struct decimal_token {
  bool negative = false;
  mpz_class digits = 0;
  long exponent = 0;  // of the last digit
};

// sign, digits, optional "." and digits (digits on one side at least), optional E, sign and
// exponent digits; nothing when the text is not of that form or the exponent is out of range.
std::optional<decimal_token> read_grammar(const std::string& text, long exponent_limit) {
  decimal_token token;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    token.negative = text[pos++] == '-';
  }
  std::string digits;
  std::size_t whole = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++whole) {
    digits += text[pos];
  }
  std::size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++fraction) {
      digits += text[pos];
    }
  }
  if (whole + fraction == 0) {
    return std::nullopt;
  }
  long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negative_exponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negative_exponent = text[pos++] == '-';
    }
    const std::size_t first = pos;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
      exponent = std::min(exponent * 10 + (text[pos] - '0'), 1'000'000L);
    }
    if (pos == first) {
      return std::nullopt;
    }
    exponent = negative_exponent ? -exponent : exponent;
    if (exponent < -exponent_limit || exponent > exponent_limit) {
      return std::nullopt;
    }
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  token.digits = mpz_class(digits, 10);
  token.exponent = exponent - static_cast<long>(fraction);
  return token;
}

template <class layout>
void check(const std::string& text, long exponent_limit,
           std::optional<typename layout::real> (*parse)(std::string_view)) {
  outcome expected{106, {}};
  if (const auto token = read_grammar(text, exponent_limit)) {
    const mpq_class exact = mpq_class(token->digits) * power_of_ten(token->exponent);
    expected = exact == 0
                   ? outcome{0, zero_fields(token->negative, layout::format)}
                   : round_reference(token->negative ? mpq_class(-exact) : exact, layout::format);
    if (expected.exit_code != 0) {
      expected.exit_code = 106;
    }
  }
  const auto read = parse(text);
  const outcome actual = read ? outcome{0, layout::decode(read->bytes())} : outcome{106, {}};
  if (!same<layout>(expected, actual)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64) {
    return 0;  // read_real takes tokens of up to 64 characters
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  check<real48_layout>(text, 63, console::parse_real48);
  check<real80_layout>(text, 4998, console::parse_real80);
  return 0;
}
