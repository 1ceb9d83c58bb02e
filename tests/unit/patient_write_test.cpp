#include "posix/patient_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

namespace {

using namespace console::detail;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A pipe whose writing end does not block, as the terminal's output is opened.
struct pipe_ends {
  int read_end = -1;
  int write_end = -1;
  pipe_ends() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_end = ends[0];
    write_end = ends[1];
    EXPECT_EQ(fcntl(write_end, F_SETFL, O_NONBLOCK), 0);
  }
  ~pipe_ends() {
    for (const int fd : {read_end, write_end}) {
      if (fd >= 0) {
        close(fd);
      }
    }
  }
};

// Asked to hurry from the start, with little patience: only a full descriptor waits at all.
const hurry_asked hurried_now = [] { return std::optional(steady_clock::now()); };
constexpr write_patience little_patience{milliseconds(20), milliseconds(100)};

// The three ends of a write: all bytes taken; a descriptor that fails (its reader gone) said at
// once; one that stays full given up once the patience is over.
TEST(patient_write, written_failed_or_given_up) {
  signal(SIGPIPE, SIG_IGN);
  auto last_taken = steady_clock::now();
  {
    pipe_ends room;
    EXPECT_EQ(write_patiently(room.write_end, "abc", hurried_now, little_patience, last_taken),
              write_outcome::written);
    char read_back[4] = {};
    EXPECT_EQ(read(room.read_end, read_back, 3), 3);
    EXPECT_EQ(std::string(read_back), "abc");
  }
  {
    pipe_ends gone;
    close(gone.read_end);
    gone.read_end = -1;
    EXPECT_EQ(write_patiently(gone.write_end, "abc", hurried_now, little_patience, last_taken),
              write_outcome::failed);
  }
  {
    pipe_ends full;
    const std::string block(4096, 'x');
    while (write(full.write_end, block.data(), block.size()) > 0) {
    }
    last_taken = steady_clock::now();
    EXPECT_EQ(write_patiently(full.write_end, "abc", hurried_now, little_patience, last_taken),
              write_outcome::given_up);
  }
  signal(SIGPIPE, SIG_DFL);
}

}  // namespace
