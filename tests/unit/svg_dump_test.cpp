// The picture of the screen: colours from the palette, blink in its visible phase, the cursor,
// box glyphs joined into runs, and text that cannot break the XML.
#include "picture/svg_dump.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "console/colour.hpp"

namespace console::detail {
namespace {

// Puts one cell per byte, to the right from the given column. The bytes are code page 437 codes,
// not UTF-8, and pass through uint8_t because char may be signed: '\xCD' must arrive as 205.
void put_text(screen_model& screen, int column, int row, std::string_view bytes,
              std::uint8_t attribute) {
  for (const char c : bytes) {
    screen.put(column++, row, {static_cast<std::uint8_t>(c), attribute});
  }
}

// Counts the places where part begins. The search goes on one character after each find, so
// overlapping finds would count too; part must not be empty.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(svg_dump, every_colour_is_painted_from_the_palette) {
  // Text colour c on background 7 - c % 8, one cell each along row 2.
  screen_model screen;
  for (int colour = 0; colour < 16; ++colour) {
    // The text colour is in the low four bits and the background in the three above them. Colour
    // 14 gets background 7 - 6 = 1, so the attribute is 0x1E. Text and background never match,
    // because c % 8 and 7 - c % 8 add up to an odd number, so all sixteen letters are visible.
    const auto attribute = static_cast<std::uint8_t>(colour | ((7 - colour % 8) << 4));
    screen.put(colour + 1, 2, {'A', attribute});
  }
  const std::string svg = svg_dump(screen, "p");
  const char* palette_names[] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                 "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                 "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};
  for (int colour = 0; colour < 16; ++colour) {
    // The letter is part of the search so that a background path with the same fill is not
    // counted.
    const std::string text_fill = std::string("fill=\"") + palette_names[colour] + "\">A</text>";
    EXPECT_EQ(count(svg, text_fill), 1u) << colour;
  }
  // Background b lies behind text colours 7 - b and 15 - b. For 7 these are colours 0 and 8, in
  // columns 1 and 9, at x 0 and 72. Both cells must share one path, hence a count of one.
  for (int colour = 1; colour < 8; ++colour) {  // black is the whole screen's background
    EXPECT_EQ(count(svg, std::string("<path fill=\"") + palette_names[colour] + "\""), 1u)
        << colour;
  }
  // Each background colour but black covers exactly its two cells of row 2.
  EXPECT_NE(svg.find("<path fill=\"#AAAAAA\" shape-rendering=\"crispEdges\" d=\"M0 16h9v16h-9zM72 "
                     "16h9v16h-9z\"/>"),
            std::string::npos)
      << svg;
}

TEST(svg_dump, blinking_cells_show_their_glyph_on_the_dark_background) {
  // The whole screen starts with this attribute, so its blue is expected in the one rectangle of
  // 80 * 9 by 25 * 16 pixels.
  constexpr auto blinking = attribute_of(colour::yellow, colour::blue, true);
  screen_model screen(blinking);
  put_text(screen, 1, 1, "Hi", blinking);
  put_text(screen, 4, 1, "lo", without_blink(blinking));  // one run with the blinking glyphs
  const std::string svg = svg_dump(screen, "p");
  EXPECT_NE(svg.find("<rect width=\"720\" height=\"400\" fill=\"#0000AA\"/>"), std::string::npos);
  // Column 3 was never written, but its blank joins the run and goes out as U+00A0, since SVG by
  // default collapses plain spaces. Each glyph has its own x, nine pixels apart.
  EXPECT_NE(svg.find("<text x=\"0 9 18 27 36\" y=\"12\" fill=\"#FFFF55\">Hi\u00A0lo</text>"),
            std::string::npos)
      << svg;
  // This is colour 9, what blue would become if the blink bit were read as background intensity.
  EXPECT_EQ(svg.find("#5555FF"), std::string::npos);  // never the bright background
}

TEST(svg_dump, the_cursor_is_a_bar_at_the_foot_of_its_cell_in_its_text_colour) {
  screen_model screen;
  screen.put(5, 3, {' ', attribute_of(colour::yellow, colour::red)});
  screen.move_cursor(5, 3);
  const std::string svg = svg_dump(screen, "p");
  // Column 5 begins at x 4 * 9 = 36. Row 3 begins at y 2 * 16 = 32, and the bar takes the last two
  // of its sixteen pixels, 46 and 47. The cell is blank, so its yellow can come only from the
  // attribute.
  EXPECT_NE(svg.find("<rect x=\"36\" y=\"46\" width=\"9\" height=\"2\" fill=\"#FFFF55\"/>"),
            std::string::npos)
      << svg;
}

TEST(svg_dump, a_run_of_twin_lines_is_two_unbroken_strokes) {
  screen_model screen;
  put_text(screen, 3, 2, std::string(10, '\xCD'),
           attribute_of(colour::light_cyan, colour::black));  // ══════════
  const std::string svg = svg_dump(screen, "p");
  // Columns 3 to 12 run from x 18 for 90 pixels. Each stroke is a single rectangle over all ten
  // cells, with no seams between them.
  EXPECT_NE(svg.find("<path fill=\"#55FFFF\" shape-rendering=\"crispEdges\" "
                     "d=\"M18 22h90v1h-90zM18 24h90v1h-90z\"/>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.find("<text"), std::string::npos);  // no font glyph for them
}

TEST(svg_dump, shades_fill_with_a_pattern_of_their_text_colour) {
  screen_model screen;
  put_text(screen, 1, 1, "\xB1\xB1\xB1", attribute_of(colour::yellow, colour::blue));  // ▒▒▒
  const std::string svg = svg_dump(screen, "p");
  // The id ends in yellow's colour number, 14. The fill checked below must name the same id, or
  // the shade would not be painted.
  EXPECT_NE(svg.find("<pattern id=\"shade1-14\" width=\"2\" height=\"2\" "
                     "patternUnits=\"userSpaceOnUse\"><path fill=\"#FFFF55\""),
            std::string::npos)
      << svg;
  // Three cells side by side become one rectangle of 27 pixels.
  EXPECT_NE(svg.find("<path fill=\"url(#shade1-14)\" shape-rendering=\"crispEdges\" "
                     "d=\"M0 0h27v16h-27z\"/>"),
            std::string::npos)
      << svg;
}

// A line, block or shade glyph between text of the same colour ends the text run: it is drawn
// as a shape only, never as a font glyph too.
TEST(svg_dump, text_runs_end_at_box_and_shade_glyphs) {
  screen_model screen;
  // The string is split after the hex escapes because a following c, d or e would be read as
  // another hex digit.
  const auto yellow = attribute_of(colour::yellow, colour::blue);
  // The first and the last code of the box glyphs among them: │ and ▀.
  put_text(screen, 1, 1,
           "ab\xCD"
           "cd\xB1"
           "ef\xDB"
           "gh\xDF"
           "ij\xB3"
           "k l",
           yellow);  // ab═cd▒ef█gh▀ij│k l
  const std::string svg = svg_dump(screen, "p");
  for (const char* run : {"<text x=\"0 9\" y=\"12\" fill=\"#FFFF55\">ab</text>",
                          "<text x=\"27 36\" y=\"12\" fill=\"#FFFF55\">cd</text>",
                          "<text x=\"54 63\" y=\"12\" fill=\"#FFFF55\">ef</text>",
                          "<text x=\"81 90\" y=\"12\" fill=\"#FFFF55\">gh</text>",
                          "<text x=\"108 117\" y=\"12\" fill=\"#FFFF55\">ij</text>",
                          "<text x=\"135 144 153\" y=\"12\" fill=\"#FFFF55\">k\u00A0l</text>"}) {
    EXPECT_NE(svg.find(run), std::string::npos) << run << " missing:\n" << svg;
  }
  // Five shapes separate six runs. The blank between k and l does not end its run.
  EXPECT_EQ(count(svg, "<text"), 6u) << svg;
  for (const char* shape : {"═", "▒", "█", "▀", "│"}) {
    EXPECT_EQ(svg.find(shape), std::string::npos) << shape << " drawn as text:\n" << svg;
  }
}

TEST(svg_dump, markup_characters_are_escaped_in_the_text_and_the_title) {
  screen_model screen;
  put_text(screen, 1, 1, "a<b & \"c\">", plain_attribute);
  // The control character 1 is not allowed in XML 1.0, not even as a character reference, so it
  // must vanish from the title instead of being escaped.
  const std::string svg = svg_dump(screen, "x<&\"y\x01");
  EXPECT_NE(svg.find(">a&lt;b\u00A0&amp;\u00A0&quot;c&quot;&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>x&lt;&amp;&quot;y</title>"), std::string::npos) << svg;
}

TEST(svg_dump, only_what_can_be_seen_is_drawn) {
  screen_model screen;
  // Text in the colour of its own background cannot be seen, so only the background may remain.
  put_text(screen, 1, 1, "hidden", attribute_of(colour::red, colour::red));
  // The same holds for a full block and a shade: neither a shape nor a pattern may be written for
  // them.
  put_text(screen, 1, 2, "\xDB\xB0 x", attribute_of(colour::blue, colour::blue));
  screen.put(80, 25, {0xFF, plain_attribute});  // the other blank glyph
  const std::string svg = svg_dump(screen, "p");
  EXPECT_EQ(svg.find("<text"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<pattern"), std::string::npos) << svg;
  EXPECT_EQ(count(svg, "<path"), 2u) << svg;  // the red and the blue background
}

TEST(svg_dump, a_full_screen_of_text_stays_small) {
  constexpr auto white_on_blue = attribute_of(colour::white, colour::blue);
  screen_model screen(white_on_blue);
  for (int row = 1; row <= screen_model::rows; ++row) {
    // Rows 1 to 25 get the letters b to z, each row in one colour pair.
    put_text(screen, 1, row, std::string(80, static_cast<char>('a' + row % 26)), white_on_blue);
  }
  const std::string svg = svg_dump(screen, "p");
  // One element for each row: a full row of one attribute must stay a single run.
  EXPECT_EQ(count(svg, "<text"), 25u);
  // That is eight bytes for each of the 2000 cells, positions included; an element for each cell
  // would be far larger.
  EXPECT_LT(svg.size(), 16000u);
  EXPECT_TRUE(std::regex_search(svg, std::regex("^<\\?xml[^>]*>\n<svg xmlns=\"http://www.w3.org/"
                                                "2000/svg\" version=\"1.1\"")));
}

}  // namespace
}  // namespace console::detail
