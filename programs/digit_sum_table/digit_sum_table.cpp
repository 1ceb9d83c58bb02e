// digit_sum_table: up to 1000 clock-seeded four-digit numbers, coloured by size, then their
// digit sums and how many of them lie below 20.
#include <console/console.hpp>

using namespace console;

namespace {

constexpr std::int16_t largest_count = 1000;
constexpr std::uint16_t number_span = 9000;  // numbers from 1000 to 9999
constexpr std::int16_t smallest_number = 1000;
constexpr std::int16_t large_number = 5000;
constexpr std::int16_t small_sum_limit = 20;

std::int16_t n;
one_based_array<std::int16_t, largest_count> four_digit_numbers;
std::int16_t current_sum;
std::int16_t small_sum_count;
std::int16_t i;

// Adds the digits of the value's decimal text, each converted on its own (a minus sign counts
// 0), and writes the sum in a field of 4.
void show_digit_sum(std::int16_t value, std::int16_t& sum) {
  short_string digits_text;
  short_string single_character;
  std::int16_t position;
  std::int16_t character_value;
  const frame_guard guard("show_digit_sum",
                          frame_bytes<std::int16_t, std::int16_t&, short_string, short_string,
                                      std::int16_t, std::int16_t>());
  digits_text = integer_to_text(value);
  sum = 0;
  for (position = 1; position <= static_cast<std::int16_t>(digits_text.size()); ++position) {
    single_character.clear();
    single_character.push_back(digits_text[static_cast<std::size_t>(position - 1)]);
    character_value = to_int16(text_to_integer(single_character).value);
    sum = wrapping_add(sum, character_value);
  }
  write_integer(sum, 4);
}

void main_sequence() {
  set_text_colour(colour::white);
  set_background(colour::blue);
  clear_screen();
  seed_from_clock();

  do {
    write_text("Bitte geben Sie n ≤ ");
    write_integer(largest_count);
    write_text(" ein: ");
    n = to_int16(read_integer());
    skip_line();
  } while (n > largest_count);

  for (i = 1; i <= n; ++i) {
    four_digit_numbers[i] = static_cast<std::int16_t>(random_below(number_span) + smallest_number);
  }
  end_line();

  // Ten numbers of width 8 fill a row; the cursor wraps to the next.
  for (i = 1; i <= n; ++i) {
    if (four_digit_numbers[i] >= large_number) {
      set_text_colour(colour::light_red);
    } else {
      set_text_colour(colour::yellow);
    }
    write_integer(four_digit_numbers[i], 8);
  }
  end_line();
  end_line();

  set_text_colour(colour::white);
  small_sum_count = 0;
  write_text("Jetzt folgen die Quersummen: ( <RETURN> drücken... )");
  end_line();
  skip_line();

  // Twenty sums of width 4 fill a row.
  set_text_colour(colour::light_red);
  for (i = 1; i <= n; ++i) {
    show_digit_sum(four_digit_numbers[i], current_sum);
    if (current_sum < small_sum_limit) {
      small_sum_count = wrapping_add(small_sum_count, std::int16_t{1});
    }
  }
  end_line();
  end_line();

  set_text_colour(colour::yellow);
  write_text("Es gibt ");
  write_integer(small_sum_count);
  write_text(" Zahlen mit einer Quersumme unter 20.");
  end_line();
  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
