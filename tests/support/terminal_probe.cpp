// terminal_probe: the terminal tests' own program, also handy for looking at a terminal by
// hand. Its first key picks what it does:
//   g  every glyph in every attribute, text holding escape bytes, glyphs of uncertain width
//      between letters; then waits for a key
//   l  asks for a count and lists that many squares on blue, scrolling; then waits for Enter
//   c  computes for three seconds without any output; then waits for Enter
//   m  the same for a minute, longer than any test waits
//   s  writes "Bild" in yellow on blue, then crashes in the middle of its next frame
//   k  waits in a key_pressed loop, then clears the screen and ends, leaving the key unread
//   b  beeps; then waits for Enter
//   r  writes the code of every key until Enter (a key without a character as 0, scan code)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <console/console.hpp>
#include <string_view>

using namespace console;

namespace {

// Every byte once, each in its own attribute: 32 foreground and blink values by 8 backgrounds.
void show_glyphs() {
  clear_screen();
  for (int code = 0; code < 256; ++code) {
    set_text_colour(static_cast<std::uint8_t>(code & 31));
    set_background(static_cast<std::uint8_t>(code >> 5));
    const bool moves_cursor = code == 7 || code == 8 || code == 10 || code == 13;
    write_char(moves_cursor ? std::uint8_t{'*'} : static_cast<std::uint8_t>(code));
    if (code % 32 == 31) {
      end_line();
    }
  }
  set_text_colour(colour::white);
  set_background(colour::blue);
  end_line();
  write_text("Text mit \x1b[31mFolge\x1b[0m und \x1b]0;Titel\x07 darin");
  end_line();
  write_text("═a═b╬c ²x²y ≤z äöüß ▒░▓█ ►◄ ☺♥ Ende");
  end_line();
  set_text_colour(blinking_colours + colour::light_red);
  write_text("blinkt");
  (void)read_key();
}

void list_squares() {
  set_background(colour::blue);
  set_text_colour(colour::yellow);
  clear_screen();
  write_text("Anzahl: ");
  const std::int32_t count = read_integer();
  skip_line();
  for (std::int32_t n = 1; n <= count; ++n) {
    write_integer(n, 5);
    write_text("² = ");
    write_integer(wrapping_mul(n, n));
    end_line();
  }
  write_text("Fertig.");
  skip_line();
}

void compute_silently(std::chrono::seconds duration) {
  write_text("Rechnung...");
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
  }
  write_text(" fertig");
  skip_line();
}

// The start of a frame reaches the terminal (cursor hidden and moved, a colour sequence cut
// off), then the process crashes.
void crash_in_a_frame() {
  set_text_colour(colour::yellow);
  set_background(colour::blue);
  write_text("Bild");
  delay_ms(100);  // the frame of "Bild" is drawn, and the terminal's colours stay yellow on blue
  constexpr std::string_view frame_start = "\x1b[?25l\x1b[10;20H\x1b[1;44;3";
  if (::write(STDOUT_FILENO, frame_start.data(), frame_start.size()) >= 0) {
    raise(SIGSEGV);
  }
}

void wait_for_a_key() {
  write_text("Taste?");
  while (!key_pressed()) {
  }
  set_background(colour::black);
  clear_screen();
}

void beep() {
  write_char(7);
  write_text("Piep");
  skip_line();
}

void show_key_codes() {
  for (std::uint8_t code = 0; code != key::enter;) {
    code = read_key();
    write_integer(code, 4);
  }
}

void main_sequence() {
  switch (read_key()) {
    case 'g':
      show_glyphs();
      break;
    case 'l':
      list_squares();
      break;
    case 'c':
      compute_silently(std::chrono::seconds(3));
      break;
    case 'm':
      compute_silently(std::chrono::seconds(60));
      break;
    case 's':
      crash_in_a_frame();
      break;
    case 'k':
      wait_for_a_key();
      break;
    case 'b':
      beep();
      break;
    case 'r':
      show_key_codes();
      break;
    default:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>("terminal_probe", argc, argv);
}
