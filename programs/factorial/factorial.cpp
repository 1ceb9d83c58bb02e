// factorial: n! of a typed 80-bit real, by a recursion that multiplies the factors in ascending
// order from 1.
#include <console/console.hpp>

using namespace console;

namespace {

// Credit line on row 25: 49 characters.
constexpr std::string_view credit_line = "Teil einer Suite aus 15 Mathematikprogrammen, C++";
static_assert(credit_line.size() == 49);

const real80 two{2};
const real80 one{1};

real80 n;
real80 factorial_result;

// r := x * (x - 1) * ... down to the first factor below 2, which is left out; 1 when x < 2.
void compute_factorial(real80 x, real80& r) {
  const frame_guard guard("compute_factorial", frame_bytes<real80, real80&>());
  if (x < two) {
    r = one;
  } else {
    compute_factorial(x - one, r);
    r = r * x;
  }
}

void main_sequence() {
  clear_screen();
  write_text("Bitte n eingeben: ");
  read_real(n);
  skip_line();

  compute_factorial(n, factorial_result);
  end_line();

  write_text("Fakultät n! = ");
  write_real(factorial_result, 0, 0);
  end_line();

  move_cursor(1, 25);
  write_text(credit_line);

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
