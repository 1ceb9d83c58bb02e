// binomial_coefficient: n over k as the fraction n! / (k! · (n − k)!), drawn over three rows,
// and its value as a real48. The factorials take 16-bit arguments and wrap around in 32 bits,
// so from 13! on they are only the low 32 bits of the true factorial.
#include <console/console.hpp>

using namespace console;

namespace {

// Credit line on row 25: 49 characters.
constexpr std::string_view credit_line = "Teil der Schulmathematik-Suite mit 15 Programmen.";
static_assert(credit_line.size() == 49);

std::int32_t n;
std::int32_t k;

// x! for x >= 2, 1 for every smaller x; the product keeps its low 32 bits. Recurses x - 1
// levels deep, so large arguments run out of stack.
std::int32_t factorial_of(std::int16_t x) {
  std::int32_t result;
  const frame_guard guard("factorial_of", frame_bytes<std::int16_t, std::int32_t>());
  if (x >= 2) {
    result = wrapping_mul(std::int32_t{x}, factorial_of(static_cast<std::int16_t>(x - 1)));
  } else {
    result = 1;
  }
  return result;
}

// (n − k)! · k!, in this order; n − k is formed in 32 bits and only its low 16 bits reach
// factorial_of.
std::int32_t denominator() {
  std::int32_t left;
  std::int32_t result;
  const frame_guard guard("denominator", frame_bytes<std::int32_t, std::int32_t>());
  left = factorial_of(to_int16(wrapping_sub(n, k)));
  result = wrapping_mul(left, factorial_of(to_int16(k)));
  return result;
}

void main_sequence() {
  clear_screen();
  set_text_colour(colour::yellow);
  write_text("Berechnung von N ÜBER K");
  end_line();
  end_line();

  set_text_colour(colour::white);
  write_text("Bitte n eingeben: ");
  n = read_integer();
  skip_line();
  write_text("Bitte k eingeben: ");
  k = read_integer();
  skip_line();

  if (denominator() != 0) {
    end_line();
    write_text("     n!     ");
    end_line();
    write_text(" ───────────   = ");
    // The denominator comes first, then n!; both convert to real48 exactly.
    const real48 divisor{denominator()};
    write_real(real48{factorial_of(to_int16(n))} / divisor, 10, 10);
    end_line();
    write_text(" k! * (n-k)!");
    end_line();
  } else {
    end_line();
    end_line();
    write_text("Der Wert kann nicht berechnet werden.");
    end_line();
  }

  set_text_colour(colour::yellow);
  move_cursor(1, 25);
  write_text(credit_line);
  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
