// The menu's typed number for lists of other lengths than the suite's: a 0 after a 1 is ten only
// when there are ten programs, and a list of three-digit numbers takes a third digit.
#include "number_entry.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using menu::entry_effect;

struct entry_case {
  int program_count;
  std::string keys;  // digits, and 'b' for Backspace
  int value;         // the number typed at the end
  entry_effect last;
};

TEST(number_entry, follows_the_digits_and_the_length_of_the_list) {
  for (const auto& [count, keys, value, last] : {
           entry_case{9, "1", 1, entry_effect::choose},
           entry_case{9, "10", 10, entry_effect::refuse},  // no program 10 among nine
           entry_case{9, "10b", 1, entry_effect::choose},
           entry_case{9, "0", 0, entry_effect::quit},
           entry_case{150, "142", 142, entry_effect::choose},
           entry_case{150, "150", 150, entry_effect::choose},
           entry_case{150, "151", 151, entry_effect::refuse},
           entry_case{150, "1510", 151, entry_effect::bell},
           entry_case{150, "100", 100, entry_effect::choose},  // a 0 after digits is a digit
           entry_case{150, "1bb", 0, entry_effect::nothing},
       }) {
    menu::typed_number number;
    menu::entry_step step{number, entry_effect::nothing};
    for (const char key : keys) {
      step = key == 'b' ? menu::after_backspace(step.number, count)
                        : menu::after_digit(step.number, key - '0', count, 5);
    }
    EXPECT_EQ(step.number.value, value) << count << " " << keys;
    EXPECT_EQ(step.effect, last) << count << " " << keys;
  }
}

TEST(number_entry, erasing_every_digit_gives_back_the_program_chosen_before) {
  const auto begun = menu::after_digit({}, 3, 15, 7);
  const auto erased = menu::after_backspace(begun.number, 15);
  EXPECT_EQ(erased.effect, entry_effect::restore);
  EXPECT_EQ(erased.number.before, 7);
  EXPECT_EQ(erased.number.digits, 0);
}

}  // namespace
