/*
 * Builds one small screen and checks how it is written out as text and as JSON, then that
 * screen_dump gives the same result as the writer for the chosen format. The text form drops
 * trailing blanks and colours, while the JSON form keeps both along with the cursor and the run's
 * figures.
 */
#include "picture/screen_dump.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/colour.hpp"
#include "picture/svg_dump.hpp"

namespace {

using namespace console;
using namespace console::detail;

// Row 1 holds a quote, a backslash and a glyph of the upper half; row 2 ends in coloured blanks.
screen_model sample_screen() {
  screen_model screen(plain_attribute);
  screen.write("a\"b\\c\xB1");
  screen.move_cursor(1, 2);
  screen.put(1, 2, cell{'x', attribute_of(colour::yellow, colour::blue)});
  // This blank differs from an untouched cell only in its attribute, so the text dump drops it and
  // the JSON dump must show it.
  screen.put(2, 2, cell{' ', attribute_of(colour::yellow, colour::blue)});
  screen.move_cursor(3, 2);
  return screen;
}

TEST(screen_dump, text_is_25_lines_without_trailing_blanks) {
  const std::string dump = text_dump(sample_screen());
  // The glyph byte B1 becomes three bytes of UTF-8, so row 1 takes 8 bytes and the 12 compared
  // here reach the end of the empty row 3.
  EXPECT_EQ(dump.substr(0, 12), "a\"b\\c\xE2\x96\x92\nx\n\n");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
}

TEST(screen_dump, json_escapes_quotes_and_backslashes_and_keeps_every_cell) {
  const std::string dump = json_dump(sample_screen(), {1234, 202});
  EXPECT_EQ(dump.substr(0, 22), "{\"rows\": [\"a\\\"b\\\\c\xE2\x96\x92 ");
  // Attributes are two hex digits per cell: 1e for x, 1e for the coloured blank, then 07 for the
  // first untouched cell.
  EXPECT_NE(dump.find("\"1e1e07"), std::string::npos);
  EXPECT_NE(dump.find("\"cursor\": [3, 2], \"text_attribute\": 7, \"elapsed_ms\": 1234, "
                      "\"beeps\": 0, \"exit_code\": 202}\n"),
            std::string::npos);
}

TEST(screen_dump, the_chosen_form_is_written) {
  const screen_model screen = sample_screen();
  EXPECT_EQ(screen_dump(dump_format::text, screen, {}), text_dump(screen));
  EXPECT_EQ(screen_dump(dump_format::json, screen, {7, 1}), json_dump(screen, {7, 1}));
  EXPECT_EQ(screen_dump(dump_format::svg, screen, {0, 0, "title"}), svg_dump(screen, "title"));
}

}  // namespace
