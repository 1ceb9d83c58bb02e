// base_conversion: a 16-bit number written in another base. Each digit is the decimal text of
// one remainder, so bases above 10 give a warned-of, ambiguous result.
#include <console/console.hpp>

using namespace console;

namespace {

// Credit line below the result: 49 characters.
constexpr std::string_view credit_line = "Zahlensysteme - eines von 15 Programmen, in C++20";
static_assert(credit_line.size() == 49);

// Sets result_text to the digits of number in base, most significant first. The base is not
// checked: a negative one may recurse until the counted stack runs out (202).
void to_base(std::int16_t number, std::int16_t base, short_string& result_text) {
  short_string remainder_text;
  short_string joined_text;
  const frame_guard guard(
      "to_base",
      frame_bytes<std::int16_t, std::int16_t, short_string&, short_string, short_string>());
  if (number < base) {
    result_text.clear();
  } else {
    to_base(quotient_of(number, base), base, result_text);
  }
  remainder_text = integer_to_text(remainder_of(number, base));
  joined_text = result_text;
  joined_text.append(remainder_text);
  result_text = joined_text;
}

// Program-wide variables, after the procedure so that its parameter names stand alone.
std::int16_t n;
std::int16_t base;
short_string digits;

void main_sequence() {
  // The questions come again, on a cleared screen, while the base is 1.
  do {
    clear_screen();
    set_text_colour(colour::white);
    write_text("Bitte n eingeben: ");
    n = to_int16(read_integer());
    skip_line();
    write_text("Welches Zahlensystem? [<10]: ");
    base = to_int16(read_integer());
    skip_line();
    if (base > 10) {
      move_cursor(1, 25);
      set_text_colour(28);  // 28 is 16 + 12: light red, blinking
      write_text("Das Ergebnis wird falsch sein (Basis >10)!");
    }
    if (base == 1) {
      move_cursor(1, 25);
      set_text_colour(28);  // 28 is 16 + 12: light red, blinking
      write_text("1 ist keine gültige Basis für ein Zahlensystem!");
      delay_ms(2000);
    }
  } while (base == 1);

  if (base == 0) {
    return;
  }

  move_cursor(1, 10);
  set_text_colour(colour::yellow);
  to_base(n, base, digits);
  end_line();
  write_text("Die Zahl im ");
  write_integer(base);
  write_text("er-System lautet: ");
  write_text(digits);
  end_line();
  end_line();
  end_line();
  write_text(credit_line);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
