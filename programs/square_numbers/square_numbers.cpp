// square_numbers: the squares of 1 to a typed number, after a waiting phase with a progress bar
// whose pace depends on the answer. Squares are 32 bits and wrap around.
#include <console/console.hpp>

using namespace console;

namespace {

// The heading, 80 characters: 24 shades, " Talvek", the apostrophe, "s " and the title, a blank
// and 24 shades.
constexpr std::string_view heading_left = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek";
constexpr std::string_view heading_right = "s Quadratzahlenprogramm ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
static_assert(glyph_count(heading_left) == 31);
static_assert(glyph_count(heading_right) == 48);

// Ends the closing sentence: a full stop, a blank and 29 characters of credit.
constexpr std::string_view credit_text = ". Teil einer Mathe-Suite in C++";
static_assert(credit_text.size() == 31 && credit_text.starts_with(". "));

std::int32_t limit;
std::int32_t counter;

void main_sequence() {
  set_background(colour::blue);
  set_text_colour(colour::yellow);
  clear_screen();
  // The full 80-character row wraps the cursor to row 2; the line end then leaves row 2 empty.
  write_text(heading_left);
  write_char('\'');
  write_text(heading_right);
  end_line();

  set_text_colour(colour::white);
  write_text("Bis zu welcher Zahl sollen die Quadratzahlen berechnet werden? ");
  limit = read_integer();
  skip_line();
  end_line();

  set_text_colour(30);  // 30 is 16 + 14: yellow, blinking
  write_text("Bitte warten. Berechnung läuft...");
  end_line();
  end_line();
  set_text_colour(colour::white);
  delay_ms(500);

  // Each step writes its block on the blank left by the step before, so the bar grows and the
  // percentage moves one column right.
  write_char(' ');
  for (counter = 1; counter <= 50; ++counter) {
    write_text("░ ");
    write_integer(counter * 2, 2);
    write_char('%');
    move_cursor(static_cast<std::uint8_t>(cursor_column() - 4), cursor_row());
    // The pause is as many milliseconds as the answer, at most 100; none for a negative answer.
    if (limit >= 100) {
      delay_ms(100);
    } else if (limit >= 0) {
      delay_ms(static_cast<std::uint16_t>(limit));
    }
  }

  // Fixed rows, whatever row the answer took.
  move_cursor(1, 5);
  write_text("Berechnung beendet. Die Zahlen werden nun ausgegeben:");
  move_cursor(1, 8);
  end_line();
  end_line();
  delay_ms(1000);

  set_text_colour(colour::yellow);
  if (limit >= 1) {
    // Stops at limit itself, so that the counter never steps past the 32-bit range.
    for (counter = 1;; ++counter) {
      write_integer(counter, 5);
      write_text("² = ");
      write_integer(wrapping_mul(counter, counter));
      end_line();
      if (counter == limit) {
        break;
      }
    }
  }
  end_line();

  set_text_colour(colour::white);
  write_text("Dies waren die Quadratzahlen von 1 bis ");
  write_integer(limit);
  write_text(credit_text);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
