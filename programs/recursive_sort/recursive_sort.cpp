// recursive_sort: fills an array with numbers of the unseeded generator, sorts it with a
// recursive insertion sort and lists it, one number per row.
#include <console/console.hpp>

using namespace console;

namespace {

// Title line on row 1: 37 characters of title and a credit line of 35.
constexpr std::string_view title_line =
    "Rekursives Sortieren eines Feldes... Teil der Schulmathematik-Suite, C++";
static_assert(title_line.size() == 72);
constexpr std::string_view rule_line =
    "========================================================================";
static_assert(rule_line.size() == 72);

constexpr std::int16_t numbers_size = 1001;
one_based_array<std::int16_t, numbers_size> numbers;
std::int16_t position;
std::int16_t number_count;

// Sorts positions 1 to k: the first k - 1 recursively, then carries the k-th down to its
// place by exchanging it with its left neighbour and sorting the shorter prefix again.
// Its frame of 4 bytes (and the call's 4) lets 1001 nested calls fit the counted stack.
// It is entered about 1.6e8 times for 1000 numbers: `inline` lets the compiler unfold a few
// levels of the recursion into one machine frame, each level still passing its guard.
inline void sort_prefix(std::int16_t k) {
  std::int16_t exchange;
  const frame_guard guard("sort_prefix", frame_bytes<std::int16_t, std::int16_t>());
  if (k < 2) {
    return;
  }
  const auto left = static_cast<std::int16_t>(k - 1);
  sort_prefix(left);
  if (numbers[left] > numbers[k]) {
    exchange = numbers[left];
    numbers[left] = numbers[k];
    numbers[k] = exchange;
    sort_prefix(left);
  }
}

void main_sequence() {
  clear_screen();
  write_text(title_line);
  end_line();
  write_text(rule_line);
  end_line();
  end_line();

  write_text("Bitte geben Sie die Anzahl der zu sortierenden Zahlen ein: ");
  number_count = to_int16(read_integer());
  skip_line();
  // The array holds 1001 numbers: a larger count is served as 1001.
  if (number_count > numbers_size) {
    number_count = numbers_size;
  }

  for (position = 1; position <= number_count; ++position) {
    numbers[position] =
        static_cast<std::int16_t>(random_below(static_cast<std::uint16_t>(number_count)));
  }
  sort_prefix(number_count);
  end_line();

  for (position = 1; position <= number_count; ++position) {
    write_integer(numbers[position]);
    end_line();
  }
  skip_line();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
