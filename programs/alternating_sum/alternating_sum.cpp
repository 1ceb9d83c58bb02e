// alternating_sum: 1 - 2 + 3 - 4 + ... up to a typed n, summed term by term.
#include <console/console.hpp>

using namespace console;

namespace {

// The heading, 80 characters: 24 shades, " Talvek", the apostrophe, "s " and the title, a blank
// and 25 shades.
constexpr std::string_view heading_left = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek";
constexpr std::string_view heading_right = "s Alternierende Summen ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
static_assert(glyph_count(heading_left) == 31);
static_assert(glyph_count(heading_right) == 48);

// Credit line below the closing sentence: 29 characters.
constexpr std::string_view credit_line = "Eines von 15 Mathe-Programmen";
static_assert(credit_line.size() == 29);

std::int32_t n;
std::int32_t i;
std::int32_t s;
std::int32_t sign;

void main_sequence() {
  set_background(colour::blue);
  set_text_colour(colour::yellow);
  clear_screen();
  // The full 80-character row wraps the cursor to row 2; the line end then leaves row 2 empty.
  write_text(heading_left);
  write_char('\'');
  write_text(heading_right);
  end_line();

  // The example in the second line is quoted as it stands, though the sum starts 1 - 2 + 3.
  write_text("Dieses Programm berechnet alternierende Summenfolgen bis zu einer");
  end_line();
  write_text("eingegebenen Zahl n. Das bedeutet z.B. 1 + 2 - 3 + 4 - 5 + 6 ....");
  end_line();
  end_line();

  set_text_colour(colour::white);
  write_text("Bis zu welcher natürlichen Zahl (n) soll aufsummiert werden? ");
  n = read_integer();
  skip_line();
  end_line();
  move_cursor(1, 8);
  end_line();
  delay_ms(500);

  s = 0;
  sign = 1;
  set_text_colour(colour::yellow);
  // One pass per term: odd terms added, even ones subtracted. The count stops at n itself, so
  // it never steps past the 32-bit range; it runs in a local and is left in i at the end, since
  // the compiler keeps a loop on a local counter as tight as a plain one.
  if (n >= 1) {
    std::int32_t term = 1;
    for (;; ++term) {
      s = wrapping_add(s, wrapping_mul(term, sign));
      sign = wrapping_mul(sign, -1);
      if (term == n) {
        break;
      }
    }
    i = term;
  }
  write_text(" s = ");
  write_integer(s);
  end_line();
  end_line();

  set_text_colour(colour::white);
  write_text("Dies war die alternierende Summe aller Zahlen von 1 bis ");
  write_integer(n);
  write_char('.');
  end_line();
  write_text(credit_line);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
