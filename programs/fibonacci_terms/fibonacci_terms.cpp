// fibonacci_terms: the n-th term of the Fibonacci sequence in 80-bit reals, and how many calls of
// the recursive procedure it took.
#include <console/console.hpp>

using namespace console;

namespace {

const real80 one{1};

std::int32_t n;
real80 term;
real80 previous_term;
std::int32_t call_count;

// Afterwards t holds the k-th term and p the one before; both are 1 for k <= 2.
void fibonacci_pair(std::int16_t k, real80& t, real80& p) {
  real80 saved_term;
  const frame_guard guard("fibonacci_pair", frame_bytes<std::int16_t, real80&, real80&, real80>());
  if (k <= 2) {
    t = one;
    p = one;
  } else {
    fibonacci_pair(wrapping_sub<std::int16_t>(k, 1), t, p);
    saved_term = t;
    t = t + p;
    p = saved_term;
  }
  call_count = wrapping_add<std::int32_t>(call_count, 1);
}

void main_sequence() {
  clear_screen();
  write_text("Berechnung beliebiger Folgenglieder aus der Fibonacci-Folge");
  end_line();
  end_line();

  write_text("Bitte n eingeben: ");
  n = read_integer();
  skip_line();
  end_line();

  term = one;
  previous_term = one;
  call_count = 0;
  fibonacci_pair(to_int16(n), term, previous_term);

  write_text("Das ");
  write_integer(n);
  write_text(". Folgenglied lautet: ");
  write_real(term, 1, 0);
  end_line();
  end_line();

  write_text("Aufrufe: ");
  write_integer(call_count);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
