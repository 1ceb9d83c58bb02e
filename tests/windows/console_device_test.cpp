// The programs in a real console (a pseudo console of the test's own): the cells they draw, the
// keys they take from key records, and the console left as they found it at their end.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "console/catalogue.hpp"
#include "console/cp437.hpp"
#include "console_picture.hpp"
#include "pseudo_console.hpp"
#include "scripted_run.hpp"
#include "windows/utf8_text.hpp"

namespace {

using suite_windows_test::console_state;
using suite_windows_test::key_record;
using suite_windows_test::pseudo_console;

// The fixed clock and the plain start of a scripted run, for the same screens.
const std::vector<std::string> settings{"CONSOLE_CLOCK=12:34:56.78"};

// The scripted run of a program with these keys at the fixed clock: the screen to compare.
suite_test::run_result scripted(const std::string& name, const std::string& keys) {
  return suite_test::run_scripted(name, keys, {{"CONSOLE_CLOCK", "12:34:56.78"}});
}

// Where the console's cells differ from the scripted run's screen; empty when they are alike.
std::string differences(const std::vector<std::vector<CHAR_INFO>>& cells,
                        std::pair<int, int> cursor, const suite_test::run_result& expected) {
  std::string found;
  int differing = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const CHAR_INFO& shown =
          cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      char32_t glyph =
          expected.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      glyph = glyph == 0 ? U' ' : glyph;
      const int attribute = expected.attribute(column, row) & 0x7F;
      if (static_cast<char32_t>(shown.Char.UnicodeChar) != glyph ||
          (shown.Attributes & 0xFF) != attribute) {
        found += "cell " + std::to_string(column) + "," + std::to_string(row) + ": code " +
                 std::to_string(shown.Char.UnicodeChar) + " in " +
                 std::to_string(shown.Attributes & 0xFF) + ", not code " +
                 std::to_string(static_cast<std::uint32_t>(glyph)) + " in " +
                 std::to_string(attribute) + "; ";
        if (++differing == 5) {
          return found;
        }
      }
    }
  }
  const auto expected_cursor = std::pair{expected.cursor_column, expected.cursor_row};
  if (cursor != expected_cursor) {
    found += "cursor " + std::to_string(cursor.first) + "," + std::to_string(cursor.second);
  }
  return found;
}

// Waits until the console shows the scripted run's screen, or the time (milliseconds) is over:
// what differs.
std::string settles_on(const pseudo_console& console, const suite_test::run_result& expected,
                       int time_ms = 3000) {
  std::string found;
  for (int attempt = 0; attempt < time_ms / 20; ++attempt) {
    found = differences(console.cells(), console.cursor(), expected);
    if (found.empty()) {
      return found;
    }
    Sleep(20);
  }
  return found;
}

std::string program_path(const std::string& name) {
  return suite_test::program_path(name);
}

// The process of the executable `name` that the given one started, opened to wait for its
// end; null if none. By its name, as wine may start helpers of its own below a program.
HANDLE started_by(DWORD parent, const std::wstring& name) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  HANDLE found = nullptr;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != 0 && found == nullptr;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, name.c_str()) == 0) {
      found = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return found;
}

// The keys that choose a program in the menu: its number and Enter.
std::string choice_of(const std::string& name) {
  const auto catalogue = console::suite_catalogue();
  std::size_t number = 0;
  while (number < catalogue.size() && catalogue[number].name != name) {
    ++number;
  }
  return std::to_string(number + 1) + "\r";
}

// The settings of a scripted run whose screens are dumped as JSON, one dump at each end of a
// program: the menu's and the one it started.
const std::map<std::string, std::string> dumped{{"CONSOLE_CLOCK", "12:34:56.78"},
                                                {"CONSOLE_DUMP", "json"}};

// The screens a scripted menu run with these keys ends on: its program's, then its own.
std::vector<suite_test::run_result> menu_dumps(const std::string& keys) {
  return suite_test::dumps_in(suite_test::run_raw(SUITE_MENU_NAME, keys, dumped).standard_output);
}

// Esc pressed and let go: the menu ends.
void press_escape(pseudo_console& console) {
  console.write_records(
      {key_record(true, VK_ESCAPE, L'\x1b'), key_record(false, VK_ESCAPE, L'\x1b')});
}

TEST(console_device, a_dialogue_shows_the_cells_of_its_scripted_run) {
  pseudo_console console;
  const console_state before = console.state();
  console.start(program_path("fibonacci_terms"), settings);
  const auto first = scripted("fibonacci_terms", "");
  EXPECT_EQ(settles_on(console, first), "");
  console.type(u"10\r");
  const auto answered = scripted("fibonacci_terms", "10\r");
  EXPECT_EQ(settles_on(console, answered), "");
  console.type(u"\r");
  EXPECT_EQ(console.wait_for_end(10000), 0);
  EXPECT_EQ(console.state(), before);
  // The last screen stays, moved up one row by the line end below it, the cursor on the row
  // after it, where the console's next output goes.
  auto last = scripted("fibonacci_terms", "10\r\r");
  last.rows.erase(last.rows.begin());
  last.rows.emplace_back(80, U' ');
  last.attributes.erase(last.attributes.begin());
  last.attributes.emplace_back(last.attributes.back());
  last.cursor_column = 1;
  last.cursor_row = 25;
  EXPECT_EQ(settles_on(console, last), "");
}

// One line of a scripted run's record of scrolled rows (80 glyphs, a tab, 160 hex digits)
// against a row of the console: what differs, empty when they are alike.
std::string row_differences(const std::string& line, const std::vector<CHAR_INFO>& shown) {
  const auto tab = line.find('\t');
  const std::wstring glyphs =
      console::detail::wide_from_utf8(std::string_view(line).substr(0, tab));
  if (glyphs.size() != 80 || line.size() < tab + 1 + 160) {
    return "a malformed record: " + line;
  }
  for (std::size_t column = 0; column < 80; ++column) {
    const int attribute = std::stoi(line.substr(tab + 1 + column * 2, 2), nullptr, 16) & 0x7F;
    const wchar_t glyph = glyphs[column] == L'\0' ? L' ' : glyphs[column];
    if (shown[column].Char.UnicodeChar != glyph || (shown[column].Attributes & 0xFF) != attribute) {
      return "column " + std::to_string(column + 1) + " of " + line.substr(0, tab);
    }
  }
  return "";
}

// The rows a listing scrolled off stay in the console's buffer above the window, in the order
// they left, as the scripted run's record has them; the window shows the run's final screen.
TEST(console_device, rows_that_scroll_away_stay_above_the_window) {
  pseudo_console console;
  console.resize(80, 300);
  console.start(program_path("square_numbers"), settings);
  console.type(u"40\r");
  const std::string record = testing::TempDir() + "square_numbers_scrolled_rows";
  const auto listed = suite_test::run_scripted(
      "square_numbers", "40\r",
      {{"CONSOLE_CLOCK", "12:34:56.78"}, {"CONSOLE_SCROLLED_ROWS", record}});
  // The listing shows its progress for some seconds first.
  ASSERT_EQ(settles_on(console, listed, 30000), "");
  std::vector<std::string> scrolled;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    scrolled.push_back(line);
  }
  in.close();
  std::remove(record.c_str());
  ASSERT_GT(scrolled.size(), 20u) << "the listing scrolled more than a screen";
  const auto above = console.rows_above_window();
  ASSERT_EQ(above.size(), scrolled.size());
  for (std::size_t row = 0; row < above.size(); ++row) {
    EXPECT_EQ(row_differences(scrolled[row], above[row]), "") << "row " << row + 1;
  }
  // A buffer made as low as the window: the screen is drawn again within it.
  console.resize(80, 25);
  EXPECT_EQ(settles_on(console, listed), "");
}

// A program that waits in a key_pressed loop goes on waiting in the console until a key comes.
TEST(console_device, a_key_pressed_loop_waits_for_a_key) {
  pseudo_console console;
  console.start(program_path("divisor_list"), settings);
  const auto waiting = scripted("divisor_list", "12\r");
  console.type(u"12\r");
  EXPECT_EQ(settles_on(console, waiting), "");
  EXPECT_EQ(console.wait_for_end(300), std::nullopt);
  console.type(u"x");
  EXPECT_EQ(console.wait_for_end(10000), 0);
}

// The programs' delays take their time in the console: square_numbers waits 1.5 s and more
// between its question and its closing words.
TEST(console_device, a_delay_takes_its_time) {
  pseudo_console console;
  console.start(program_path("square_numbers"), settings);
  ASSERT_EQ(settles_on(console, scripted("square_numbers", "")), "");
  const auto asked = std::chrono::steady_clock::now();
  console.type(u"3\r");
  ASSERT_EQ(settles_on(console, scripted("square_numbers", "3\r"), 30000), "");
  EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds{1500});
  console.type(u"\r");
  EXPECT_EQ(console.wait_for_end(10000), 0);
}

TEST(console_device, ctrl_c_ends_the_program_as_ctrl_break_and_restores_the_console) {
  pseudo_console console;
  const console_state before = console.state();
  console.start(program_path("fibonacci_terms"), settings);
  const auto first = scripted("fibonacci_terms", "");
  ASSERT_EQ(settles_on(console, first), "");
  console.write_records({key_record(true, 'C', L'\x03', LEFT_CTRL_PRESSED),
                         key_record(false, 'C', L'\x03', LEFT_CTRL_PRESSED)});
  EXPECT_EQ(console.wait_for_end(10000), 255);
  EXPECT_EQ(console.state(), before);
}

// A buffer made larger and then as before: the screen is drawn again, whole.
TEST(console_device, a_resize_and_back_keeps_the_screen) {
  pseudo_console console;
  console.start(program_path("fibonacci_terms"), settings);
  const auto first = scripted("fibonacci_terms", "");
  ASSERT_EQ(settles_on(console, first), "");
  console.resize(100, 40);
  console.clear();
  console.resize(80, 25);
  EXPECT_EQ(settles_on(console, first), "");
}

// The menu starts a program in its own console and shows its screen again once it has ended,
// as its scripted run of the same keys does.
TEST(console_device, the_menu_starts_a_program_in_its_console_and_takes_it_back) {
  const std::string choice = choice_of("gcd_recursive");
  const auto dumps = menu_dumps(choice + "12\r18\r\r");
  ASSERT_EQ(dumps.size(), 2u);

  pseudo_console console;
  const console_state before = console.state();
  console.start(program_path(SUITE_MENU_NAME), settings);
  const auto menu = scripted(SUITE_MENU_NAME, "");
  ASSERT_EQ(settles_on(console, menu), "");
  console.type(std::u16string(choice.begin(), choice.end()));
  const auto started = scripted("gcd_recursive", "");
  EXPECT_EQ(settles_on(console, started), "");
  console.type(u"12\r18\r\r");
  EXPECT_EQ(settles_on(console, dumps[1]), "");
  press_escape(console);
  EXPECT_EQ(console.wait_for_end(10000), 0);
  EXPECT_EQ(console.state(), before);
}

// After a program whose listing moved the screen down a tall buffer, the menu draws its screen
// in the window where the console now stands, not at the rows it drew on before.
TEST(console_device, the_menu_takes_the_console_back_below_a_listing_that_scrolled) {
  const std::string choice = choice_of("square_numbers");
  const auto dumps = menu_dumps(choice + "40\r\r");
  ASSERT_EQ(dumps.size(), 2u);

  pseudo_console console;
  console.resize(80, 300);
  console.start(program_path(SUITE_MENU_NAME), settings);
  ASSERT_EQ(settles_on(console, scripted(SUITE_MENU_NAME, "")), "");
  console.type(std::u16string(choice.begin(), choice.end()));
  console.type(u"40\r");
  const auto listed = scripted("square_numbers", "40\r");
  ASSERT_EQ(settles_on(console, listed, 30000), "");
  console.type(u"\r");
  EXPECT_EQ(settles_on(console, dumps[1]), "");
  EXPECT_GT(console.rows_above_window().size(), 20u);
  press_escape(console);
  EXPECT_EQ(console.wait_for_end(10000), 0);
}

// Keys typed in one burst with the menu's Enter are the program's it starts, as on a terminal;
// keys typed while that program ends are not the menu's: an Esc among them ends nothing.
TEST(console_device, keys_typed_ahead_reach_the_program_and_not_the_menu_after_it) {
  const std::string choice = choice_of("gcd_recursive");
  const auto dumps = menu_dumps(choice + "12\r18\r\r");
  ASSERT_EQ(dumps.size(), 2u);
  const auto answered = scripted("gcd_recursive", "12\r18\r");

  pseudo_console console;
  console.start(program_path(SUITE_MENU_NAME), settings);
  ASSERT_EQ(settles_on(console, scripted(SUITE_MENU_NAME, "")), "");
  const std::string burst = choice + "12\r18\r";
  console.type(std::u16string(burst.begin(), burst.end()));
  ASSERT_EQ(settles_on(console, answered), "");
  console.write_records({key_record(true, VK_RETURN, L'\r'), key_record(false, VK_RETURN, L'\r'),
                         key_record(true, VK_ESCAPE, L'\x1b'),
                         key_record(false, VK_ESCAPE, L'\x1b')});
  EXPECT_EQ(settles_on(console, dumps[1]), "");
  EXPECT_EQ(console.wait_for_end(1000), std::nullopt) << "the Esc reached the menu";
  press_escape(console);
  EXPECT_EQ(console.wait_for_end(10000), 0);
}

// The menu killed while its program runs takes the program along: no pupil's program is left
// running without a window.
TEST(console_device, a_killed_menu_ends_its_program_too) {
  const std::string choice = choice_of("gcd_recursive");
  pseudo_console console;
  console.start(program_path(SUITE_MENU_NAME), settings);
  ASSERT_EQ(settles_on(console, scripted(SUITE_MENU_NAME, "")), "");
  console.type(std::u16string(choice.begin(), choice.end()));
  ASSERT_EQ(settles_on(console, scripted("gcd_recursive", "")), "");
  const HANDLE program = started_by(console.program_id(), L"gcd_recursive.exe");
  ASSERT_NE(program, nullptr);
  console.kill();
  EXPECT_EQ(WaitForSingleObject(program, 10000), WAIT_OBJECT_0) << "the program outlived its menu";
  CloseHandle(program);
}

TEST(console_device, every_first_screen_is_the_scripted_runs) {
  for (const auto& name : suite_test::built_programs()) {
    SCOPED_TRACE(name);
    pseudo_console console;
    console.start(program_path(name), settings);
    const auto first = scripted(name, "");
    EXPECT_EQ(settles_on(console, first), "");
  }
}

// With SUITE_CONSOLE_PICTURES naming a folder, pictures of what the console shows at a few
// points are written there as SVG documents, for a person to look at.
TEST(console_pictures, a_few_screens_as_the_console_shows_them) {
  const char* folder = std::getenv("SUITE_CONSOLE_PICTURES");
  if (folder == nullptr) {
    GTEST_SKIP() << "SUITE_CONSOLE_PICTURES names no folder";
  }
  const auto take = [folder](const pseudo_console& console, const std::string& name) {
    std::ofstream(std::string(folder) + "/" + name + ".svg", std::ios::binary)
        << suite_windows_test::picture_of(console.cells(), console.cursor(), name);
  };
  {
    pseudo_console console;
    console.start(program_path("fibonacci_terms"), settings);
    console.type(u"10\r");
    ASSERT_EQ(settles_on(console, scripted("fibonacci_terms", "10\r")), "");
    take(console, "fibonacci_terms");
  }
  {
    pseudo_console console;
    console.start(program_path(SUITE_MENU_NAME), settings);
    ASSERT_EQ(settles_on(console, scripted(SUITE_MENU_NAME, "")), "");
    take(console, SUITE_MENU_NAME);
  }
  {
    pseudo_console console;
    console.start(program_path("square_numbers"), settings);
    console.type(u"40\r");
    ASSERT_EQ(settles_on(console, scripted("square_numbers", "40\r"), 30000), "");
    take(console, "square_numbers");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], suite_windows_test::hold_console_argument) == 0) {
    Sleep(INFINITE);
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
