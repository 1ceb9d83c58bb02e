// The number typed into the menu's choice field, digit by digit: each digit extends it, Backspace
// erases the last one, and what the digits left say is what the menu does. A 0 that begins a
// number is the menu's own 0, "Ende"; a number beyond the list is shown and refused.
#pragma once

namespace menu {

struct typed_number {
  int value = 0;
  int digits = 0;  // 0: nothing typed, and the field shows the highlighted program's number
  int before = 1;  // the program highlighted when the number was begun
};

enum class entry_effect {
  choose,   // the value is a program's number: highlight it
  refuse,   // the value is beyond the list: say so, and highlight nothing new
  restore,  // every digit erased: highlight `before` again
  quit,     // a 0 began the number
  bell,     // the key is not taken: a digit after a refused number
  nothing,  // Backspace with nothing typed
};

struct entry_step {
  typed_number number;
  entry_effect effect;
};

[[nodiscard]] constexpr bool beyond_the_list(const typed_number& number, int program_count) {
  return number.digits > 0 && number.value > program_count;
}

[[nodiscard]] constexpr entry_step after_digit(typed_number number, int digit, int program_count,
                                               int highlighted) {
  if (number.digits == 0) {
    if (digit == 0) {
      return {number, entry_effect::quit};
    }
    number.before = highlighted;
  } else if (beyond_the_list(number, program_count)) {
    // Every longer number is beyond the list too; the field keeps what it shows.
    return {number, entry_effect::bell};
  }
  number.value = number.value * 10 + digit;
  ++number.digits;
  return {number,
          beyond_the_list(number, program_count) ? entry_effect::refuse : entry_effect::choose};
}

[[nodiscard]] constexpr entry_step after_backspace(typed_number number, int program_count) {
  if (number.digits == 0) {
    return {number, entry_effect::nothing};
  }
  number.value /= 10;
  --number.digits;
  if (number.digits == 0) {
    return {number, entry_effect::restore};
  }
  return {number,
          beyond_the_list(number, program_count) ? entry_effect::refuse : entry_effect::choose};
}

}  // namespace menu
