// Glyphs of UTF-8 texts: how many a text shows, and the end that shows its last few.
#include "console/glyph_count.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using console::glyph_count;
using console::last_glyphs;

TEST(glyph_count, counts_characters_of_every_length_once) {
  EXPECT_EQ(glyph_count(""), 0u);
  EXPECT_EQ(glyph_count("ggT"), 3u);
  EXPECT_EQ(glyph_count("Größe ±½ €"), 10u);        // two- and three-byte characters
  EXPECT_EQ(glyph_count("\xF0\x9F\x99\x82!"), 2u);  // a four-byte one
}

TEST(glyph_count, last_glyphs_keep_whole_characters) {
  struct end_case {
    std::string_view text;
    std::size_t glyphs;
    std::string_view end;
  };
  for (const auto& [text, glyphs, end] : {
           end_case{"/home/schule", 6, "schule"},
           end_case{"/tmp/Übungen/Brüche", 7, "/Brüche"},
           end_case{"/tmp/Übungen/Brüche", 14, "Übungen/Brüche"},
           end_case{"Ordner ±", 1, "±"},
           end_case{"äöü", 5, "äöü"},  // fewer glyphs than asked: all of it
           end_case{"äöü", 0, ""},
           end_case{"", 3, ""},
       }) {
    EXPECT_EQ(last_glyphs(text, glyphs), end) << text << " " << glyphs;
  }
}

}  // namespace
