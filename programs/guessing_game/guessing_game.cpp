// guessing_game: player 1 types a hidden number from 1 to 100 behind asterisks, player 2 has
// six guesses to find it.
#include <console/console.hpp>

using namespace console;

namespace {

// The heading fills row 1: 31 characters, the apostrophe, 48 characters.
constexpr std::string_view heading_start = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek";
constexpr std::string_view heading_end = "s lustiges Zahlenraten! ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
static_assert(glyph_count(heading_start) == 31);
static_assert(glyph_count(heading_end) == 48);

constexpr std::int32_t lowest_number = 1;
constexpr std::int32_t highest_number = 100;
constexpr std::int32_t guess_limit = 6;

short_string hidden_entry;
std::uint8_t typed_char;
std::int32_t hidden_number;
std::int32_t guess;
std::int32_t attempts;

void main_sequence() {
  set_background(colour::black);
  clear_screen();
  set_text_colour(colour::light_grey);
  write_text(heading_start);
  write_char('\'');
  write_text(heading_end);
  end_line();
  end_line();

  // Player 1's entry: every key is taken as it comes, none edits, and each is answered by an
  // asterisk. Whatever is no number from 1 to 100 clears the screen and asks again.
  set_text_colour(colour::white);
  do {
    hidden_entry.clear();
    write_text("Spieler 1, bitte gib eine gedachte Geheimzahl ein (zwischen 1 und 100): ");
    do {
      typed_char = read_key();
      if (typed_char != key::enter) {
        hidden_entry.push_back(typed_char);  // dropped once 255 characters are held
      }
      write_char('*');
    } while (typed_char != key::enter);
    hidden_number = text_to_integer(hidden_entry).value;
    write_text(hidden_entry);
    clear_screen();
  } while (hidden_number < lowest_number || hidden_number > highest_number);
  end_line();
  attempts = 0;

  // Player 2's guesses: a hit is tested before the limit, so a hit with the sixth wins.
  do {
    set_text_colour(colour::light_grey);
    write_text("Spieler 2, bitte jetzt raten : ");
    guess = read_integer();
    skip_line();
    set_text_colour(colour::white);
    if (guess < hidden_number) {
      write_text(" zu klein");
      end_line();
    }
    if (guess > hidden_number) {
      write_text(" zu groß");
      end_line();
    }
    if (guess == hidden_number) {
      end_line();
      write_text("Du hast gewonnen!");
      end_line();
    }
    attempts = wrapping_add(attempts, 1);
  } while (guess != hidden_number && attempts != guess_limit);

  end_line();
  set_text_colour(colour::yellow);
  if (guess == hidden_number) {
    write_text("DU BIST DER GROSSE SIEGER, MIT ");
    write_integer(attempts);
    write_text(" VERSUCHEN!");
    end_line();
  }
  if (guess != hidden_number) {
    write_text("DU HAST VERLOREN. DU HAST LEIDER KEINE VERSUCHE MEHR. ;->");
    end_line();
  }
  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
