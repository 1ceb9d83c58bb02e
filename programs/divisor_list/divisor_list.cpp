// divisor_list: the divisors of a whole number, numbered one per row, their count and whether
// the number is a prime. Every candidate up to half the number is tried; the number itself
// closes the list.
#include <console/console.hpp>

using namespace console;

namespace {

// Credit line in the bottom bar, after the program's name: 35 characters.
constexpr std::string_view credit_line = "Teil der Schulmathematik-Suite, C++";
static_assert(credit_line.size() == 35);

// Writes one numbered row per divisor and leaves in count how many rows it wrote. No bound at
// the square root: the search runs through 1 to half, then the number itself is listed,
// whatever it is (so 0, 1 and negative numbers list only themselves).
void list_divisors(std::int32_t number, std::int32_t& count) {
  std::int32_t half;
  std::int32_t i;
  const frame_guard guard("list_divisors",
                          frame_bytes<std::int32_t, std::int32_t&, std::int32_t, std::int32_t>());
  count = 0;
  half = quotient_of(number, 2);
  for (i = 1; i <= half; ++i) {
    if (remainder_of(number, i) == 0) {
      count = wrapping_add(count, 1);
      write_text(" (");
      write_integer(count, 2);
      write_text(")  ");
      write_integer(i);
      end_line();
    }
  }
  count = wrapping_add(count, 1);
  write_text(" (");
  write_integer(count, 2);
  write_text(")  ");
  write_integer(number);
  end_line();
}

// Program-wide variables, after the procedure so that its parameter names stand alone.
std::int32_t number;
std::int32_t divisor_count;

void main_sequence() {
  set_background(colour::blue);
  set_text_colour(colour::white);
  clear_screen();

  write_text(" Geben Sie eine Zahl ein: ");
  number = read_integer();
  skip_line();
  end_line();
  write_text(" Diese Zahl hat die folgenden Teiler:");
  end_line();
  end_line();

  list_divisors(number, divisor_count);

  set_text_colour(colour::yellow);
  end_line();
  write_text(" Anzahl der Teiler ist: ");
  write_integer(divisor_count);
  end_line();
  end_line();
  if (divisor_count == 2) {
    write_text(" ══► Die Zahl ");
    write_integer(number);
    write_text(" ist eine Primzahl!");
  } else {
    write_text(" (Die Zahl ");
    write_integer(number);
    write_text(" ist keine Primzahl.)");
  }
  end_line();
  end_line();

  // Bottom bar: row 25 pushed down and blanked in white on cyan; the last four cells stay blank.
  set_text_colour(colour::white);
  set_background(colour::cyan);
  move_cursor(1, 25);
  insert_line();
  write_text(" Teiler-Bestimmung mit Primzahlenprobe - ");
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
