// gcd_recursive: the greatest common divisor of two numbers by the recursive remainder form of
// Euclid's algorithm, with 16-bit numbers.
#include <console/console.hpp>

using namespace console;

namespace {

// Credit line on row 25: 49 characters.
constexpr std::string_view credit_line = "Eines von 15 Programmen der Schulmathematik-Suite";
static_assert(credit_line.size() == 49);

std::int16_t a;
std::int16_t b;

// The result carries the sign of the last divisor; only a zero b divides by zero.
std::int16_t ggt(std::int16_t x, std::int16_t y) {
  std::int16_t r;
  std::int16_t result;
  const frame_guard guard("ggt",
                          frame_bytes<std::int16_t, std::int16_t, std::int16_t, std::int16_t>());
  r = remainder_of(x, y);
  if (r == 0) {
    result = y;
  } else {
    result = ggt(y, r);
  }
  return result;
}

void main_sequence() {
  set_text_mode(3);
  clear_screen();
  set_text_colour(colour::yellow);
  write_text("Berechnung des ggT [REKURSIV]");
  move_cursor(1, 25);
  write_text(credit_line);
  move_cursor(1, 4);
  set_text_colour(colour::white);

  write_text("Bitte a eingeben: ");
  a = to_int16(read_integer());
  skip_line();
  end_line();

  write_text("Bitte b eingeben: ");
  b = to_int16(read_integer());
  skip_line();
  end_line();

  write_text("ggT = ");
  write_integer(ggt(a, b));
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
