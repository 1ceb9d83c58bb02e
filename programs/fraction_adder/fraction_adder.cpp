// fraction_adder: the sum of two fractions, step by step: as typed, reduced, over a common
// denominator, added, and reduced again. Products and sums wrap around in 32 bits.
#include <console/console.hpp>

using namespace console;

namespace {

// The heading fills row 1: 34 characters, the apostrophe, 45 characters.
constexpr std::string_view heading_start = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek";
constexpr std::string_view heading_end = "s Bruch - Addierer ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
static_assert(glyph_count(heading_start) == 34);
static_assert(glyph_count(heading_end) == 45);

std::int32_t numerator1;
std::int32_t denominator1;
std::int32_t numerator2;
std::int32_t denominator2;
std::int32_t common_divisor;
std::int32_t common_denominator;
std::int32_t sum_numerator;

// Euclid's remainders until one is 0; the result is the last divisor and keeps its sign, so
// it can be negative. The first remainder is taken before any test: b = 0 divides by zero.
void gcd_of(std::int32_t a, std::int32_t b, std::int32_t& result) {
  std::int32_t r;
  const frame_guard guard("gcd_of",
                          frame_bytes<std::int32_t, std::int32_t, std::int32_t&, std::int32_t>());
  do {
    r = remainder_of(a, b);
    a = b;
    b = r;
  } while (r != 0);
  result = a;
}

// Divides both by their gcd_of; a negative divisor moves the minus sign across the bar.
void reduce_fraction(std::int32_t& numerator, std::int32_t& denominator) {
  std::int32_t g;
  const frame_guard guard("reduce_fraction",
                          frame_bytes<std::int32_t&, std::int32_t&, std::int32_t>());
  gcd_of(numerator, denominator, g);
  numerator = quotient_of(numerator, g);
  denominator = quotient_of(denominator, g);
}

void main_sequence() {
  set_background(colour::blue);
  clear_screen();
  set_text_colour(colour::yellow);
  write_text(heading_start);
  write_char('\'');
  write_text(heading_end);
  end_line();

  set_text_colour(colour::white);
  write_text("Geben Sie Zähler 1 ein: ");
  numerator1 = read_integer();
  skip_line();
  write_text("Geben Sie Nenner 1 ein: ");
  denominator1 = read_integer();
  skip_line();
  write_text("Geben Sie Zähler 2 ein: ");
  numerator2 = read_integer();
  skip_line();
  write_text("Geben Sie Nenner 2 ein: ");
  denominator2 = read_integer();
  skip_line();

  set_text_colour(colour::yellow);
  end_line();

  // Each row is written before the next step's arithmetic, which may stop with error 200.
  write_text("   ");
  write_integer(numerator1);
  write_char('/');
  write_integer(denominator1);
  write_text(" + ");
  write_integer(numerator2);
  write_char('/');
  write_integer(denominator2);
  end_line();

  reduce_fraction(numerator1, denominator1);
  reduce_fraction(numerator2, denominator2);
  write_text(" = ");
  write_integer(numerator1);
  write_char('/');
  write_integer(denominator1);
  write_text(" + ");
  write_integer(numerator2);
  write_char('/');
  write_integer(denominator2);
  end_line();

  gcd_of(denominator1, denominator2, common_divisor);
  common_denominator = wrapping_mul(quotient_of(denominator2, common_divisor), denominator1);
  numerator1 = wrapping_mul(quotient_of(common_denominator, denominator1), numerator1);
  denominator1 = common_denominator;
  numerator2 = wrapping_mul(quotient_of(common_denominator, denominator2), numerator2);
  denominator2 = common_denominator;
  write_text(" = ");
  write_integer(numerator1);
  write_char('/');
  write_integer(denominator1);
  write_text(" + ");
  write_integer(numerator2);
  write_char('/');
  write_integer(denominator2);
  end_line();

  sum_numerator = wrapping_add(numerator1, numerator2);
  write_text(" = ");
  write_integer(sum_numerator);
  write_char('/');
  write_integer(denominator1);
  end_line();

  reduce_fraction(sum_numerator, denominator1);
  write_text(" = ");
  write_integer(sum_numerator);
  write_char('/');
  write_integer(denominator1);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
