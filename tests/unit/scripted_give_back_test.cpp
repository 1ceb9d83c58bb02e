// What a scripted run leaves unread goes back to its input, so that a program started from it,
// or the menu reading on after it, gets exactly the keys that were not taken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include "device/scripted/scripted.hpp"
#include "key_events.hpp"
#include "system/standard_input.hpp"

namespace console::detail {
namespace {

using suite_test::ch;

#ifdef _WIN32
// Windows makes a pipe with a buffer's size and a mode.
int pipe(int ends[2]) {
  return _pipe(ends, 4096, _O_BINARY);
}
#endif

// Everything the source still holds.
std::string rest_of(byte_source& source) {
  std::string rest;
  char buffer[64];
  for (std::size_t count; (count = source.read(buffer, sizeof buffer)) != 0;) {
    rest.append(buffer, count);
  }
  return rest;
}

struct scripted_fixture {
  explicit scripted_fixture(std::string keys) : input(std::move(keys)) {}
  string_source input;
  std::ostringstream out;
  std::string errors;
  scripted_device device{input, out, message_sink(errors), {}};

  // Takes the next keys and checks they are the characters.
  void take(std::string_view characters) {
    for (const char c : characters) {
      const auto event = device.next_event();
      ASSERT_TRUE(event.has_value()) << c;
      EXPECT_EQ(*event, ch(c));
    }
  }
};

TEST(scripted_give_back, a_string_source_goes_back_by_the_bytes_given) {
  string_source source("abcdef");
  char buffer[4];
  ASSERT_EQ(source.read(buffer, 4), 4u);
  source.give_back("cd", true);
  EXPECT_EQ(rest_of(source), "cdef");
}

TEST(scripted_give_back, the_next_program_gets_the_keys_not_taken) {
  struct give_back_case {
    const char* label;
    std::string keys;
    std::string taken;
    bool look_ahead;  // a key_pressed loop has seen the next key, without taking it
    std::string rest;
  };
  const give_back_case cases[] = {
      {"nothing read ahead", "12\r34\r", "12\r", false, "34\r"},
      {"the LF of a CR LF belongs to the Enter", "12\r\n34", "12\r", false, "34"},
      {"a lone LF is the next key", "12\n\n34", "12\r", false, "\n34"},
      {"a key looked at is not taken",
       "12\r"
       "x5",
       "12\r", true, "x5"},
      {"a key sequence looked at goes back whole", "1\x1b[Ay", "1", true, "\x1b[Ay"},
      {"a Ctrl-C looked at goes back",
       "1\x03"
       "2",
       "1", true,
       "\x03"
       "2"},
      {"the LF after an Enter looked at", "1\r\n2", "1", true, "\r\n2"},
      {"a character in UTF-8",
       "a\xc3\xa4"
       "b",
       "a", true,
       "\xc3\xa4"
       "b"},
      {"everything taken", "ab", "ab", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    scripted_fixture run(c.keys);
    std::string characters = c.taken;
    for (char& ch : characters) {
      ch = ch == '\n' ? '\r' : ch;
    }
    run.take(characters);
    if (c.look_ahead) {
      EXPECT_TRUE(run.device.event_waiting());
    }
    run.device.hand_over();
    EXPECT_EQ(rest_of(run.input), c.rest);
  }
}

TEST(scripted_give_back, the_end_of_a_program_gives_back_what_it_left) {
  // A program started from the menu ends; the menu reads on from the first key not taken.
  scripted_fixture run("7\r\n0");
  run.take("7\r");
  run.device.finish(screen_model{}, 0);
  EXPECT_EQ(rest_of(run.input), "0");
  EXPECT_NE(run.out.str(), "");  // the dump
}

TEST(scripted_give_back, keys_discarded_are_not_given_back) {
  scripted_fixture run("1x\x1b[Bz");
  run.take("1");
  ASSERT_TRUE(run.device.event_waiting());
  run.device.discard_keys();
  run.device.hand_over();
  EXPECT_EQ(rest_of(run.input), "\x1b[Bz");
}

// Standard input as a file goes back by seeking; as a pipe, the rest is kept whole for the
// program started next and standard input then reads from that copy.
class standard_input : public testing::Test {
 protected:
  void SetUp() override { saved_ = dup(STDIN_FILENO); }
  void TearDown() override {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  static void read_exactly(standard_input_source& source, std::size_t count) {
    std::string got(count, '\0');
    for (std::size_t at = 0; at < count;) {
      const std::size_t n = source.read(got.data() + at, count - at);
      ASSERT_GT(n, 0u);
      at += n;
    }
  }

 private:
  int saved_ = -1;
};

TEST_F(standard_input, a_file_goes_back_to_the_first_byte_not_taken) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("abcdef", file);
  std::fflush(file);
  ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
  dup2(fileno(file), STDIN_FILENO);
  standard_input_source source;
  EXPECT_TRUE(source.can_go_back());
  read_exactly(source, 4);
  source.give_back("cd", false);
  EXPECT_EQ(rest_of(source), "cdef");
  std::fclose(file);
}

TEST_F(standard_input, a_pipe_is_kept_whole_only_for_another_program) {
  for (const bool another_program : {false, true}) {
    SCOPED_TRACE(another_program ? "another program" : "no other program");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "abcdef", 6), 6);
    close(ends[1]);
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    standard_input_source source;
    EXPECT_FALSE(source.can_go_back());
    read_exactly(source, 4);
    source.give_back("cd", another_program);
    EXPECT_EQ(rest_of(source), another_program ? "cdef" : "ef");
  }
}

// A pipe's rest is kept for the next program up to 64 MiB, the bytes given back counted too; one
// byte more and the copy is said to be cut.
TEST_F(standard_input, a_pipe_keeps_64_mib_for_another_program_and_no_more) {
  constexpr std::size_t limit = std::size_t{64} << 20;
  for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(over);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Every byte is read before the copy is found too long, so the writer never waits for ever.
    std::thread writer([out = ends[1], left = limit - 2 + over]() mutable {
      const std::string chunk(65536, 'x');
      while (left > 0) {
        const auto written =
            write(out, chunk.data(), static_cast<unsigned>(std::min(left, chunk.size())));
        if (written <= 0) {
          break;
        }
        left -= static_cast<std::size_t>(written);
      }
      close(out);
    });
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    const bool whole = keep_rest_of_standard_input("cd");
    writer.join();
    EXPECT_EQ(whole, over == 0);
    if (whole) {
      std::string buffer(65536, '\0');
      std::size_t kept = 0;
      for (std::size_t count; (count = read_standard_input(buffer.data(), buffer.size())) != 0;) {
        kept += count;
      }
      EXPECT_EQ(kept, limit);
    }
  }
}

}  // namespace
}  // namespace console::detail
