// digit_sum: the digit sum of a typed line, each character converted to a number on its own;
// a character that is no decimal digit counts 0.
#include <console/console.hpp>

using namespace console;

namespace {

short_string typed_number;
std::int16_t position;
std::int16_t char_count;
std::int16_t cross_sum;
std::int16_t digit_value;
std::int16_t error_position;  // stored by each conversion, never read

void main_sequence() {
  short_string single_character;

  set_background(colour::brown);
  clear_screen();
  set_text_colour(colour::white);
  typed_number.clear();
  digit_value = 0;
  cross_sum = 0;

  write_text("Bitte geben Sie eine Zahl ein: ");
  read_text(typed_number, 255);
  skip_line();
  char_count = static_cast<std::int16_t>(typed_number.size());

  for (position = 1; position <= char_count; ++position) {
    single_character.clear();
    single_character.push_back(typed_number[static_cast<std::size_t>(position - 1)]);
    const integer_conversion conversion = text_to_integer(single_character);
    digit_value = to_int16(conversion.value);
    error_position = to_int16(conversion.error_position);
    cross_sum = wrapping_add(cross_sum, digit_value);
  }
  end_line();

  write_text("Quersumme ist: ");
  write_integer(cross_sum);
  end_line();
  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
