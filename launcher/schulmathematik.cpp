// schulmathematik: the menu of the suite. One row per program with its German line; the arrow
// keys or the program's number choose, Enter starts it from the menu's own folder, and the menu
// comes back when it ends. Esc or 0 quits. More programs than rows scroll in their window.
// A typed number can be corrected with Backspace; one beyond the list is shown and refused.
#include <console/console.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "ending_line.hpp"
#include "number_entry.hpp"
#include "program_window.hpp"

using namespace console;

namespace {

constexpr std::uint16_t colour_80x25 = 3;  // the text mode of 80 columns, 25 rows, 16 colours
constexpr std::uint8_t first_program_row = 3;
constexpr int program_rows = 16;  // rows 3 to 18, the programs' window
constexpr std::uint8_t quit_row = first_program_row + program_rows;
constexpr std::uint8_t help_row = 21;
constexpr std::uint8_t choice_row = 22;
constexpr std::uint8_t message_row = 23;
constexpr std::uint8_t credit_row = 25;
// A row starts after a blank column: a program's number, right-aligned, then its German line
// and its name.
constexpr std::uint8_t row_start_column = 2;
constexpr int number_width = 3;
constexpr std::string_view after_number = "  ";
constexpr int menu_line_column =
    row_start_column + number_width + static_cast<int>(after_number.size());
constexpr int name_column = 52;
constexpr int row_end_column = 79;
constexpr int message_columns = row_end_column - row_start_column + 1;  // a message row's room
constexpr std::string_view choice_label = " Ihre Wahl: ";
constexpr std::string_view farewell = " Auf Wiedersehen!";
constexpr std::uint8_t bell = 7;
constexpr std::uint8_t ctrl_s = key::ctrl('S');  // erases, as in the programs' answers

int program_count;
int selected = 1;  // 1-based, the highlighted program
menu::typed_number typed;
int choice_end_column;  // the first column after the longest number the field shows
menu::program_window window{.top = 1, .rows = program_rows};
std::string folder;

// Columns a UTF-8 text takes: one per glyph.
int columns_of(std::string_view text) {
  return static_cast<int>(glyph_count(text));
}

void pad_to(int column, int from) {
  for (int i = from; i < column; ++i) {
    write_char(' ');
  }
}

void draw_program_row(int number) {
  const auto& entry = suite_catalogue()[static_cast<std::size_t>(number - 1)];
  const bool highlighted = number == selected;
  move_cursor(row_start_column,
              static_cast<std::uint8_t>(first_program_row + window.row_of(number)));
  set_background(highlighted ? colour::blue : colour::black);
  set_text_colour(highlighted ? colour::yellow : colour::white);
  write_integer(number, number_width);
  write_text(after_number);
  write_text(entry.menu_line);
  pad_to(name_column, menu_line_column + columns_of(entry.menu_line));
  set_text_colour(highlighted ? colour::white : colour::light_grey);
  write_text(entry.name);
  pad_to(row_end_column + 1, name_column + columns_of(entry.name));
  set_background(colour::black);
}

// The programs the window shows, each in its row.
void draw_program_rows() {
  for (int number = window.top; number <= program_count && window.shows(number); ++number) {
    draw_program_row(number);
  }
}

// The number typed so far, or else the highlighted program's; the cursor after it.
void show_choice() {
  move_cursor(1, choice_row);
  set_text_colour(colour::white);
  write_text(choice_label);
  write_integer(typed.digits > 0 ? typed.value : selected, 2);
  const std::uint8_t after = cursor_column();
  pad_to(choice_end_column, after);  // what a longer number left
  move_cursor(after, choice_row);
}

void select(int number) {
  const int before = selected;
  selected = number;
  const menu::program_window moved = menu::scrolled_to(window, selected);
  if (moved.top != window.top) {
    window = moved;
    draw_program_rows();
  } else {
    draw_program_row(before);
    draw_program_row(selected);
  }
  show_choice();
}

// Blanks a whole row, in the colours set.
void clear_row(std::uint8_t row) {
  move_cursor(1, row);
  pad_to(row_end_column + 1, 1);
}

void clear_message() {
  set_text_colour(colour::white);
  clear_row(message_row);
  clear_row(message_row + 1);
}

void show_message(std::uint8_t colour, std::string_view first, std::string_view second) {
  clear_message();
  set_text_colour(colour);
  move_cursor(row_start_column, message_row);
  write_text(first);
  move_cursor(row_start_column, message_row + 1);
  // A long folder keeps its end, the part that tells most.
  constexpr std::string_view cut = "...";
  if (columns_of(second) > message_columns) {
    write_text(cut);
    second = last_glyphs(second, static_cast<std::size_t>(message_columns) - cut.size());
  }
  write_text(second);
}

void show_refusal() {
  show_message(colour::light_red,
               "Ein Programm " + std::to_string(typed.value) + " gibt es nicht, nur 1 bis " +
                   std::to_string(program_count) + ".",
               "");
}

// The message rows refuse a number beyond the list for as long as it stands typed: once the
// number that stood is replaced, they are cleared if it was one.
void end_refusal(const menu::typed_number& previous) {
  if (menu::beyond_the_list(previous, program_count)) {
    clear_message();
  }
}

// A key other than a digit or Backspace ends the number typed: the field shows the
// highlighted program again.
void end_number() {
  if (typed.digits > 0) {
    end_refusal(typed);
    typed = {};
    show_choice();
  }
}

void draw_menu() {
  set_background(colour::black);
  clear_screen();
  set_text_colour(colour::yellow);
  write_text("Schulmathematik - Programmauswahl");
  draw_program_rows();
  move_cursor(row_start_column, quit_row);
  set_text_colour(colour::white);
  write_text("  0  Ende");
  move_cursor(row_start_column, help_row);
  set_text_colour(colour::light_grey);
  write_text("↑↓ oder Nummer wählen, Enter startet das Programm; Esc oder 0 beendet.");
  move_cursor(1, credit_row);
  set_text_colour(colour::yellow);
  write_text("Schulmathematik-Suite, Version ");
  write_text(suite_version());
  show_choice();
}

void start_selected() {
  const std::string_view name = suite_catalogue()[static_cast<std::size_t>(selected - 1)].name;
  const auto exit_code = run_program_from(folder, name);
  if (!exit_code) {
    show_message(colour::light_red,
                 "Das Programm " + std::string(name) + " fehlt oder startet nicht, im Ordner:",
                 folder.empty() ? std::string("(unbekannt)") : folder);
  } else {
    const menu::ending_lines ending = menu::ending_of(name, *exit_code, message_columns);
    show_message(ending.well ? colour::light_green : colour::light_red, ending.first,
                 ending.second);
  }
  show_choice();
}

// What a digit or Backspace did to the number typed; false when it quits the menu.
bool take_entry_step(const menu::entry_step& step) {
  const menu::typed_number previous = typed;
  typed = step.number;
  switch (step.effect) {
    case menu::entry_effect::quit:
      return false;
    case menu::entry_effect::choose:
      end_refusal(previous);
      select(typed.value);
      break;
    case menu::entry_effect::restore:
      end_refusal(previous);
      select(typed.before);
      break;
    case menu::entry_effect::refuse:
      show_refusal();
      show_choice();
      break;
    case menu::entry_effect::bell:
      write_char(bell);
      break;
    case menu::entry_effect::nothing:
      break;
  }
  return true;
}

void take_enter() {
  if (menu::beyond_the_list(typed, program_count)) {
    write_char(bell);  // the message says why
    return;
  }
  typed = {};
  start_selected();
}

bool take_scan_code(std::uint8_t scan) {
  end_number();
  if (scan == scan_code::up) {
    select(selected == 1 ? program_count : selected - 1);
  } else if (scan == scan_code::down) {
    select(selected == program_count ? 1 : selected + 1);
  } else if (scan == scan_code::home) {
    select(1);
  } else if (scan == scan_code::end) {
    select(program_count);
  }
  return true;
}

// Takes one key; false when it quits the menu.
bool take_key() {
  const std::uint8_t pressed = read_key();
  if (pressed == key::extended) {
    return take_scan_code(read_key());
  }
  if (pressed >= '0' && pressed <= '9') {
    return take_entry_step(menu::after_digit(typed, pressed - '0', program_count, selected));
  }
  if (pressed == key::backspace || pressed == ctrl_s) {
    return take_entry_step(menu::after_backspace(typed, program_count));
  }
  if (pressed == key::escape) {
    return false;
  }
  if (pressed == key::enter) {
    take_enter();
  } else {
    end_number();
  }
  return true;
}

// The farewell in the choice field and nothing below it, then a line end: the shell's prompt
// comes on a line of its own, with no message or credit left for it to write over.
void say_farewell() {
  set_text_colour(colour::white);
  for (std::uint8_t row = message_row; row <= credit_row; ++row) {
    clear_row(row);
  }
  move_cursor(1, choice_row);
  write_text(farewell);
  pad_to(row_end_column + 1, 1 + columns_of(farewell));
  end_line();
}

void main_sequence() {
  set_text_mode(colour_80x25);
  program_count = static_cast<int>(suite_catalogue().size());
  // Room for one digit more than the list's numbers have: the first that takes a number beyond it.
  choice_end_column = 1 + columns_of(choice_label) + columns_of(std::to_string(program_count)) + 1;
  folder = own_folder();
  draw_menu();
  while (take_key()) {
  }
  say_farewell();
}

}  // namespace

int main(int argc, char** argv) {
  return run_program<main_sequence>(PROGRAM_NAME, argc, argv);
}
