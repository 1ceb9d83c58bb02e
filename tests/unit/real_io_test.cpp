// read_real and write_real as statements: the token cut from the typed line, the errors.
#include "console/real_io.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/text_io.hpp"
#include "session_fixture.hpp"

namespace {

using namespace console;
using suite_test::dump_row;
using suite_test::run_session;

// The keys hold an empty first line, so the first read_real has to pass over its Enter and the
// blanks before 1e1. The second read continues on the same line, and skip_line takes what is left
// of it. Two Enters were typed, which is why the output stands on row 3; -2.5 in width 8 with 2
// decimals gets three leading blanks.
TEST(read_real, takes_the_next_token_and_writes_it_back) {
  const auto result = run_session("\r  1e1  -2.5\r", [] {
    real80 first;
    real48 second;
    read_real(first);
    read_real(second);
    skip_line();
    write_real(first, 0, 0);
    write_char('|');
    write_real(second, 8, 2);
  });
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(dump_row(result.dump, 3), "10|   -2.50");
}

TEST(read_real, refuses_bad_forms_and_long_tokens_with_106) {
  // The last token is 0. and 63 zeros, 65 characters with the value zero, so only its length can
  // refuse it. The loop below accepts the same token with 62 zeros, which puts the limit at 64
  // characters.
  for (const std::string& keys :
       std::vector<std::string>{"3,5\r", ".\r", "1e\r", "1e+\r", "1e99999\r", "--1\r", "abc\r",
                                "1e64\r", "0." + std::string(63, '0') + "\r"}) {
    const auto result = run_session(keys, [] {
      real48 value;
      read_real(value);
    });
    EXPECT_EQ(result.exit_code, 106) << keys;
    EXPECT_EQ(dump_row(result.dump, 2), "Runtime error 106 at read_real in test_program.") << keys;
  }
  for (const std::string& keys :
       std::vector<std::string>{"5.\r", ".5\r", "0." + std::string(62, '0') + "\r"}) {
    const auto result = run_session(keys, [] {
      real80 value;
      read_real(value);
    });
    EXPECT_EQ(result.exit_code, 0) << keys;
  }
}

}  // namespace
