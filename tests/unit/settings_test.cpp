#include "settings.hpp"

#include <gtest/gtest.h>

namespace {

using namespace console::detail;

TEST(settings, clock) {
  EXPECT_EQ(parse_clock("13:45:30.25"), (console::time_of_day{13, 45, 30, 25}));
  EXPECT_EQ(parse_clock("23:59:59.99"), (console::time_of_day{23, 59, 59, 99}));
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
  for (const char* bad : {"256", "-1", "0x", "0x100", "", "7 ", "x7", "1e"}) {
    EXPECT_FALSE(parse_attribute(bad)) << bad;
  }
}

TEST(settings, environment_values) {
  EXPECT_TRUE(std::holds_alternative<run_settings>(settings_from(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(std::holds_alternative<std::string>(settings_from("noon", nullptr, nullptr)));
  EXPECT_TRUE(std::holds_alternative<std::string>(settings_from(nullptr, "300", nullptr)));
  EXPECT_TRUE(std::holds_alternative<std::string>(settings_from(nullptr, nullptr, "xml")));
  const auto chosen = std::get<run_settings>(settings_from("01:02:03.04", "0x1f", "json"));
  EXPECT_EQ(chosen.start_attribute, 0x1F);
  EXPECT_EQ(chosen.dump, dump_format::json);
  EXPECT_EQ(std::get<run_settings>(settings_from(nullptr, nullptr, "svg")).dump, dump_format::svg);
}

}  // namespace
