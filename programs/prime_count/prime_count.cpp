// prime_count: the primes up to a typed bound by the sieve of Eratosthenes in a fixed table of
// one-byte flags, listed in columns of eight characters and counted. The bound and the sieve's
// positions are 16-bit numbers.
#include <console/console.hpp>

using namespace console;

namespace {

// The bottom row: the title, then 57 characters of credit; the last three cells stay blank.
constexpr std::string_view title = " Primzahlen V3.11 - ";
constexpr std::string_view credit_line =
    "Teil der Schulmathematik-Suite aus 15 Programmen, in C++.";
static_assert(title.size() == 20);
static_assert(credit_line.size() == 57);

// One flag per number, indexed from 1 like the numbers themselves: 1 for a prime, 0 otherwise.
using flag_table = one_based_array<std::uint8_t, 64814>;

// Clears the multiples of every sieving number i from i·i on, while i is at most the square
// root of the bound (compared as real48). Two guards keep every position inside the table and
// change nothing for bounds 3 to 32630: below 3 nothing is sieved, as setting the flags
// already leaves 1 to the bound right and no next sieving number would be found; and the
// marking stops where j + i passes 32767 and wraps around to a negative position, since every
// later multiple lies beyond any 16-bit bound.
void sieve_primes(flag_table& table, std::int16_t bound) {
  std::int16_t i;
  std::int16_t j;
  const frame_guard guard("sieve_primes",
                          frame_bytes<flag_table&, std::int16_t, std::int16_t, std::int16_t>());
  table[1] = 0;
  for (i = 2; i <= bound; ++i) {
    table[i] = 1;
    if (i == bound) {
      break;  // bound 32767: the counter must not pass it
    }
  }
  if (bound < 3) {
    return;
  }
  i = 2;
  do {
    j = wrapping_mul(i, i);
    do {
      table[j] = 0;
      j = wrapping_add(j, i);
    } while (j > 0 && j <= bound);
    do {
      i = wrapping_add(i, std::int16_t{1});
    } while (table[i] == 0);
  } while (real48{i} <= square_root(real48{bound}));
}

// Writes every flagged number from 1 to the bound as an entry of eight characters, showing
// each at once, and counts them. Ten entries fill a row; the cursor wraps by itself.
void list_primes(flag_table& table, std::int16_t bound, std::int16_t& count) {
  std::int16_t i;
  const frame_guard guard("list_primes",
                          frame_bytes<flag_table&, std::int16_t, std::int16_t&, std::int16_t>());
  count = 0;
  for (i = 1; i <= bound; ++i) {
    if (table[i] == 1) {
      write_char(' ');
      write_integer(i, 5);
      write_text("  ");
      count = wrapping_add(count, std::int16_t{1});
    }
    if (i == bound) {
      break;  // bound 32767: the counter must not pass it
    }
  }
}

// Program-wide variables, after the procedures so that their parameter names stand alone.
std::int16_t upper_bound;
std::int16_t primes_found;
flag_table sieve_table;

void main_sequence() {
  set_background(colour::blue);
  set_text_colour(colour::white);
  clear_screen();
  write_text(" Bis zu welcher Zahl sollen die Primzahlen berechnet werden: ");
  upper_bound = to_int16(read_integer());
  skip_line();
  end_line();

  set_text_colour(colour::yellow);
  sieve_primes(sieve_table, upper_bound);
  list_primes(sieve_table, upper_bound, primes_found);

  set_text_colour(colour::white);
  end_line();
  end_line();
  write_text(" Zwischen 1 und ");
  write_integer(upper_bound);
  write_text(" gibt es ");
  write_integer(primes_found);
  write_text(" Primzahlen.");
  end_line();

  // Bottom row: pushed down and blanked in white on cyan.
  set_text_colour(colour::white);
  set_background(colour::cyan);
  move_cursor(1, 25);
  insert_line();
  write_text(title);
  write_text(credit_line);

  // Any key ends the program; the key itself stays unread.
  while (!key_pressed()) {
  }

  set_background(colour::black);
  clear_screen();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
