// The scripted screen model writing and scrolling 100,000 rows of 20 characters, against
// writing the same bytes to /dev/null with one fwrite each.
#include <cstdio>
#include <sstream>

#include "console/console.hpp"
#include "device/scripted/scripted.hpp"
#include "program_run.hpp"
#include "timing.hpp"

namespace {

// The timed work sends the rows through the console's own output calls on a scripted device, and
// the yardstick is buffered writing with no screen to maintain. Each side keeps its best of nine
// repetitions, and the exit status tells whether the model stayed within three times the
// yardstick.
constexpr int row_count = 100000;
constexpr char row_text[] = "0123456789abcdefghij";
constexpr char row_line[] = "0123456789abcdefghij\r\n";

void write_rows() {
  for (int i = 0; i < row_count; ++i) {
    console::write_text(row_text);
    console::end_line();
  }
}

double time_model() {
  return bench::best_seconds(9, [] {
    console::detail::string_source input("");
    std::ostringstream out;
    std::string messages;
    // Built inside the timed work, so each repetition starts with a new device and its
    // construction counts too.
    console::detail::scripted_device device(input, out, console::detail::message_sink(messages),
                                            {});
    console::run_program_on(device, "bench", write_rows);
  });
}

double time_fwrite() {
  return bench::best_seconds(9, [] {
    std::FILE* null = std::fopen("/dev/null", "w");
    for (int i = 0; i < row_count; ++i) {
      // The size less one leaves out the terminating zero: 22 bytes a row, 2,200,000 in all.
      std::fwrite(row_line, 1, sizeof row_line - 1, null);
    }
    std::fclose(null);
  });
}

}  // namespace

int main() {
  const double model = time_model();
  const double limit = time_fwrite();
  return bench::report("screen model, 100000 rows of 20 characters", model, limit, 3.0) ? 0 : 1;
}
