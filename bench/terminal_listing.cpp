// A long listing drawn in a pseudo-terminal: square_numbers with 20000, the listing of the
// squares of 1 to 20000. Two figures:
//   bytes: what the program sends to the terminal, against the bytes of the listing's text
//          (the lines "    1² = 1" ... as UTF-8 with line ends); goal: at most 1.5
//   time:  how long the listing takes, against cat writing the same text into a pseudo-
//          terminal; goal: at most 2
// The listing is the stretch of output after the program's last pause (square_numbers waits a
// second before it) up to where it waits for Enter.
//
// Usage: bench_terminal_listing [program [count [keys before the count]]]
// By default build/bin/square_numbers and 20000; it skips, saying so, when the program is not
// built. `build/tests/terminal_probe 20000 l` lists the same lines without pauses.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// A gap in the output this long is a pause of the program, not drawing.
constexpr auto pause_gap = std::chrono::milliseconds(800);
// Quiet this long after the listing: the program waits for Enter.
constexpr auto waiting_quiet = std::chrono::milliseconds(2500);

struct chunk {
  clock_type::time_point at;
  std::size_t bytes;
};

struct pty_child {
  int master = -1;
  pid_t pid = -1;
};

// Starts the command on a new pseudo-terminal of 80x25, as its controlling terminal.
pty_child start_in_pty(const std::vector<std::string>& command) {
  pty_child child;
  child.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (child.master < 0 || grantpt(child.master) != 0 || unlockpt(child.master) != 0) {
    std::perror("pseudo-terminal");
    std::exit(1);
  }
  const std::string slave = ptsname(child.master);
  winsize size{25, 80, 0, 0};
  ioctl(child.master, TIOCSWINSZ, &size);
  child.pid = fork();
  if (child.pid == 0) {
    setsid();
    const int fd = open(slave.c_str(), O_RDWR);
    ioctl(fd, TIOCSCTTY, 0);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    close(child.master);
    std::vector<char*> argv;
    for (const auto& word : command) {
      argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    unsetenv("COLORTERM");
    setenv("TERM", "xterm-256color", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// Reads what the child sends until it has been quiet for `quiet` (or has closed the terminal).
void read_until_quiet(int master, std::chrono::milliseconds quiet, std::vector<chunk>& chunks) {
  char buffer[65536];
  for (;;) {
    pollfd watch{master, POLLIN, 0};
    if (poll(&watch, 1, static_cast<int>(quiet.count())) <= 0) {
      return;
    }
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) {
      return;
    }
    chunks.push_back({clock_type::now(), static_cast<std::size_t>(count)});
  }
}

int wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string listing_text(std::int32_t count) {
  std::string text;
  char line[64];
  for (std::int32_t n = 1; n <= count; ++n) {
    const auto square =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(n));
    std::snprintf(line, sizeof line, "%5d\xC2\xB2 = %d\n", n, square);
    text += line;
  }
  return text;
}

double milliseconds(clock_type::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The time cat takes to write the text into a pseudo-terminal, first byte to last.
double cat_milliseconds(const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / "bench_terminal_listing.txt";
  std::ofstream(path, std::ios::binary) << text;
  const auto child = start_in_pty({"/bin/cat", path.string()});
  std::vector<chunk> chunks;
  read_until_quiet(child.master, std::chrono::milliseconds(500), chunks);
  wait_for(child.pid);
  close(child.master);
  std::filesystem::remove(path);
  return chunks.empty() ? 0.0 : milliseconds(chunks.back().at - chunks.front().at);
}

struct listing_run {
  std::size_t sent = 0;          // bytes of the whole run
  std::size_t sent_listing = 0;  // bytes of the listing
  double listing_ms = 0;
  bool seen = false;
};

listing_run run_listing(const std::string& program, std::int32_t count,
                        const std::string& keys_before) {
  const auto child = start_in_pty({program});
  std::vector<chunk> chunks;
  read_until_quiet(child.master, std::chrono::milliseconds(300), chunks);  // the question
  const std::string answer = keys_before + std::to_string(count) + "\r";
  [[maybe_unused]] auto written = write(child.master, answer.data(), answer.size());
  const std::size_t before_answer = chunks.size();
  read_until_quiet(child.master, waiting_quiet, chunks);
  const std::size_t listing_end = chunks.size();
  written = write(child.master, "\r", 1);
  read_until_quiet(child.master, std::chrono::milliseconds(1000), chunks);
  wait_for(child.pid);
  close(child.master);

  std::size_t listing_start = before_answer;
  for (std::size_t i = before_answer + 1; i < listing_end; ++i) {
    if (chunks[i].at - chunks[i - 1].at >= pause_gap) {
      listing_start = i;
    }
  }
  listing_run run;
  run.seen = listing_start < listing_end;
  if (!run.seen) {
    return run;
  }
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    run.sent += chunks[i].bytes;
    run.sent_listing += i >= listing_start && i < listing_end ? chunks[i].bytes : 0;
  }
  run.listing_ms = milliseconds(chunks[listing_end - 1].at - chunks[listing_start].at);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const auto bin = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
  const std::string program = argc > 1 ? argv[1] : (bin / "square_numbers").string();
  const std::int32_t count = argc > 2 ? std::atoi(argv[2]) : 20000;
  const std::string keys_before = argc > 3 ? argv[3] : "";
  if (access(program.c_str(), X_OK) != 0) {
    std::printf("%s is not built: skipped\n", program.c_str());
    return 0;
  }
  // The machine's other work makes single runs vary: the medians of several count.
  constexpr int program_runs = 11;
  constexpr int cat_runs = 11;
  const std::string text = listing_text(count);
  std::vector<double> listing_ms;
  listing_run last;
  for (int run = 0; run < program_runs; ++run) {
    last = run_listing(program, count, keys_before);
    if (!last.seen) {
      std::printf("no listing seen\n");
      return 1;
    }
    listing_ms.push_back(last.listing_ms);
  }
  std::vector<double> cat_ms;
  for (int run = 0; run < cat_runs; ++run) {
    cat_ms.push_back(cat_milliseconds(text));
  }

  std::printf("%s with %d in a pseudo-terminal of 80x25\n", program.c_str(), count);
  std::printf("listing's text:       %zu bytes\n", text.size());
  std::printf("sent to the terminal: %zu bytes in all, %zu during the listing\n", last.sent,
              last.sent_listing);
  std::printf("bytes against text:   %.2f in all, %.2f during the listing (goal: at most 1.5)\n",
              static_cast<double>(last.sent) / static_cast<double>(text.size()),
              static_cast<double>(last.sent_listing) / static_cast<double>(text.size()));
  std::printf("listing:              %.1f ms; cat of the text: %.1f ms (medians of %d and %d)\n",
              median(listing_ms), median(cat_ms), program_runs, cat_runs);
  std::printf("time against cat:     %.2f (goal: at most 2)\n",
              median(listing_ms) / median(cat_ms));
  return 0;
}
