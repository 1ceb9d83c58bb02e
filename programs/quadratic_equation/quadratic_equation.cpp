// quadratic_equation: the real solutions of a·x² + b·x + c = 0 for three typed coefficients.
// Every value and every step of arithmetic is a real48 with its rounding.
#include <console/console.hpp>

using namespace console;

namespace {

// The heading fills row 1: 29 characters, the apostrophe, 50 characters.
constexpr std::string_view heading_start = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek";
constexpr std::string_view heading_end = "s Quadratische Gleichungen ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
static_assert(glyph_count(heading_start) == 29);
static_assert(glyph_count(heading_end) == 50);

// Credit line: 80 characters, so it fills its row like the heading.
constexpr std::string_view credit_line =
    "Quadratische Gleichungen: eines von 15 Programmen der Schulmathematik-Suite, C++";
static_assert(credit_line.size() == 80);

const real48 two{2};

// Writes the solutions at the cursor, one line each. The equation is divided by a, so that it
// reads x² + p·x + q = 0, and the discriminant (p/2)² − q decides how many solutions there
// are. Unary minus keeps a zero zero, so "-0.00000" is never written.
void solve_quadratic(real48 a, real48 b, real48 c) {
  real48 p;
  real48 q;
  real48 discriminant;
  real48 x1;
  real48 x2;
  real48 x;
  const frame_guard guard(
      "solve_quadratic",
      frame_bytes<real48, real48, real48, real48, real48, real48, real48, real48, real48>());
  if (a != real48{}) {
    p = b / a;
    q = c / a;
    discriminant = p / two;
    discriminant = discriminant * discriminant;
    discriminant = discriminant - q;
    if (discriminant < real48{}) {
      write_text("Keine Lösung!");
      end_line();
    }
    if (discriminant == real48{}) {
      x = -p / two;
      write_text("x = ");
      write_real(x, 5, 5);
      end_line();
    }
    if (discriminant > real48{}) {
      x1 = -p / two + square_root(discriminant);
      x2 = -p / two - square_root(discriminant);
      write_text("Zwei Lösungen:");
      end_line();
      write_text("x1 = ");
      write_real(x1, 5, 5);
      end_line();
      write_text("x2 = ");
      write_real(x2, 5, 5);
      end_line();
    }
  } else if (b == real48{}) {
    if (c != real48{}) {
      write_text("Keine Lösung!");
    } else {
      write_text("Lösungsmenge = ]R");
    }
    end_line();
  } else {
    x = -(c / b);
    write_text("Eine Lösung:");
    end_line();
    write_text("x = ");
    write_real(x, 5, 5);
    end_line();
  }
}

// Program-wide variables, after the procedure so that its parameter names stand alone.
real48 a;
real48 b;
real48 c;

void main_sequence() {
  set_background(colour::blue);
  set_text_colour(colour::yellow);
  clear_screen();
  write_text(heading_start);
  write_char('\'');
  write_text(heading_end);
  end_line();

  set_text_colour(colour::white);
  write_text("Bitte geben Sie die Koeffizienten ein:");
  end_line();
  write_text("a = ");
  read_real(a);
  skip_line();
  write_text("b = ");
  read_real(b);
  skip_line();
  write_text("c = ");
  read_real(c);
  skip_line();

  // The result always starts on row 9, whatever the answers took.
  set_text_colour(30);  // 30 is 16 + 14: yellow, blinking
  move_cursor(1, 8);
  end_line();

  set_text_colour(colour::yellow);
  solve_quadratic(a, b, c);

  end_line();
  set_text_colour(colour::white);
  write_text(credit_line);
  end_line();

  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
