/*
 * Checks how environment text becomes the settings of a run, or a refusal that says what is wrong.
 * The clock and attribute parsers are tried alone first, then through settings_from, whose result
 * holds either the settings or the refusal. The helpers build the environment and reduce that
 * result to a message, so a test can compare plain strings.
 */
#include "settings.hpp"

#include <gtest/gtest.h>

namespace {

using namespace console::detail;

// A null pointer stands for a variable that is not set; the fields not named here keep their
// defaults.
environment_values values(const char* clock, const char* attribute, const char* dump) {
  environment_values environment;
  environment.clock = clock;
  environment.attribute = attribute;
  environment.dump = dump;
  return environment;
}

// The message that refuses the settings; empty when they are taken. The refusal names the
// variable that its message begins with.
std::string refusal(const char* clock, const char* attribute, const char* dump) {
  const auto settings = settings_from(values(clock, attribute, dump));
  const auto* refused = std::get_if<setting_refusal>(&settings);
  if (refused == nullptr) {
    return "";
  }
  // This also catches a refusal with an empty message, which the caller would otherwise take for
  // acceptance.
  EXPECT_TRUE(refused->message.starts_with(std::string(refused->variable) + " "))
      << refused->message;
  return refused->message;
}

TEST(settings, clock) {
  EXPECT_EQ(parse_clock("13:45:30.25"), (console::time_of_day{13, 45, 30, 25}));
  EXPECT_EQ(parse_clock("23:59:59.99"), (console::time_of_day{23, 59, 59, 99}));
  // One fault each: hour, minute and second one past their range, fields of one digit, no
  // hundredths, three digits of them, wrong separators, nothing at all, letters.
  for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:2:3.4", "12:00:00",
                          "12:00:00.000", "12-00-00.00", "", "ab:cd:ef.gh"}) {
    EXPECT_FALSE(parse_clock(bad)) << bad;
  }
}

TEST(settings, attribute) {
  EXPECT_EQ(parse_attribute("7"), 7);
  EXPECT_EQ(parse_attribute("255"), 255);
  EXPECT_EQ(parse_attribute("0x1E"), 0x1E);
  EXPECT_EQ(parse_attribute("0xff"), 255);
  EXPECT_EQ(parse_attribute("0x0007"), 7);
  EXPECT_EQ(parse_attribute("007"), 7);
  EXPECT_EQ(parse_attribute("00000255"), 255);  // eight digits at most
  // Length and value are separate limits: 000000255 has nine digits and is refused although its
  // value fits, while 99999999 has eight and is refused for its value.
  for (const char* bad :
       {"256", "-1", "0x", "0x100", "", "7 ", "x7", "1e", "000000255", "0xFFFFFFFF", "99999999"}) {
    EXPECT_FALSE(parse_attribute(bad)) << bad;
  }
}

TEST(settings, environment_values) {
  EXPECT_EQ(refusal(nullptr, nullptr, nullptr), "");
  EXPECT_EQ(refusal("noon", nullptr, nullptr),
            "CONSOLE_CLOCK must be HH:MM:SS.hh (hours 0-23, minutes and seconds 0-59, "
            "hundredths 0-99)");
  EXPECT_EQ(refusal(nullptr, "300", nullptr),
            "CONSOLE_ATTRIBUTE must be a number from 0 to 255, decimal or 0x-hex");
  EXPECT_EQ(refusal(nullptr, nullptr, "xml"), "CONSOLE_DUMP must be text, json or svg");
  // If the values were refused, std::get would throw and fail the test.
  const auto chosen = std::get<run_settings>(settings_from(values("01:02:03.04", "0x1f", "json")));
  EXPECT_EQ(chosen.clock, (console::time_of_day{1, 2, 3, 4}));
  EXPECT_EQ(chosen.start_attribute, 0x1F);
  EXPECT_EQ(chosen.dump, dump_format::json);
  EXPECT_EQ(std::get<run_settings>(settings_from(values(nullptr, nullptr, "svg"))).dump,
            dump_format::svg);
}

// The values for the scripted run's record and for the terminal reach the devices as found.
TEST(settings, passed_on_values) {
  const char* rows = "rows.txt";
  const char* term = "xterm";
  const char* lang = "de_DE.UTF-8";
  environment_values environment;
  environment.scrolled_rows_file = rows;
  environment.terminal.term = term;
  environment.terminal.lang = lang;
  const auto chosen = std::get<run_settings>(settings_from(environment));
  EXPECT_EQ(chosen.scrolled_rows_file, rows);
  EXPECT_EQ(chosen.terminal.term, term);
  EXPECT_EQ(chosen.terminal.lang, lang);
  // A clock that is not set stays empty rather than becoming midnight.
  EXPECT_FALSE(chosen.clock);
}

}  // namespace
