/*
 * Runs a program in a tmux pane, on a real terminal, so that its screen can be compared with a
 * scripted run of the same keys. The constructor writes a shell script into a temporary directory
 * and starts it in the pane; from then on script and test signal each other through small files
 * there, such as pid, ready and go. Keys sent to the pane are also collected in typed_, which
 * scripted() replays. Waiting is done by polling, so a caller has to allow for a condition that is
 * not met in time.
 */
#include "pane_run.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace terminal_test {

namespace {

// Makes one shell word of any text. A single quote closes the quoted part, adds an escaped quote
// and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// After the program: its exit status, the settings, a key it left unread.
constexpr const char* note_end =
    "echo $? > exit_status; stty -g > after; "
    "IFS= read -r -s -t 0.2 -n 64 left; printf %s \"$left\" > leftover; : > ready";
// Then, at the test's word, a marker printed at the cursor; and the pane stays.
constexpr const char* marker_at_the_word =
    "while [ ! -e go ]; do sleep 0.02; done; printf X; exec sleep 600";

}  // namespace

bool program_built(const std::string& program) {
  return access(suite_test::program_path(program).c_str(), X_OK) == 0;
}

namespace {

// The fields of /proc/<pid>/stat after the name: the state, then the parent's pid.
std::string stat_after_name(int pid) {
  // The name is in parentheses and may itself hold spaces or parentheses, so the search is for the
  // last one: "42 (a b) S 7" yields "S 7". A process that is gone leaves the line empty and the
  // result too.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto after_name = line.rfind(')');
  return after_name == std::string::npos ? std::string{} : line.substr(after_name + 2);
}

}  // namespace

// The one-letter state from /proc, or a null character when there is no such process.
char process_state(int pid) {
  const std::string fields = stat_after_name(pid);
  return fields.empty() ? '\0' : fields[0];
}

pane_run::pane_run(pane_program setup) : setup_(std::move(setup)) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char name[] = "/tmp/terminal_test_XXXXXX";
  if (mkdtemp(name) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  directory_ = name;
  // The script notes the settings first; an interactive shell runs it as its start-up file
  // and gets the program's command line typed, as a user would.
  std::ostringstream script;
  // All further file names in the script are relative, so it gives up if it cannot enter the
  // directory.
  script << "cd " << quoted(directory_) << " || exit\n"
         << "exec 2>shell_errors\n"  // the shell's own messages stay off the screen
         << "ulimit -c 0\n"
         << "stty -g > before\n";
  // Holds the program back until recording has begun; otherwise its first output could be missing
  // from the record.
  if (setup_.record_output) {
    script << "while [ ! -e recording ]; do sleep 0.02; done\n";
  }
  if (setup_.interactive_shell) {
    script << "PS1='$ '\n";
  } else {
    // ready is created last in note_end, so whoever sees it finds the exit status and settings
    // already written.
    script << command_line() << "\n" << note_end << "\n" << marker_at_the_word << "\n";
  }
  const std::string path = directory_ + "/script.sh";
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // pane's shell reads it.
  std::ofstream(path) << script.str();
  const std::string command = setup_.interactive_shell ? "bash --noprofile --rcfile " + path + " -i"
                                                       : "bash --norc --noprofile " + path;
  tmux_ = std::make_unique<tmux_session>(directory_, setup_.columns, setup_.rows, command,
                                         setup_.history_limit);
  if (setup_.record_output) {
    tmux_->record_output(directory_ + "/sent");
    std::ofstream(directory_ + "/recording").put('\n');
  }
  if (setup_.interactive_shell) {
    // The file before appears when the start-up file has reached its stty line; only then is the
    // command typed.
    wait_until([&] { return has_file("before"); });
    tmux_->send_bytes(command_line() + "\r");
  }
}

pane_run::~pane_run() {
  // The session goes first, because what runs in it uses the directory removed below.
  tmux_.reset();
  // Takes up a failed removal, which would otherwise be thrown out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// Builds the line that starts the program, the same for both kinds of shell. env wants its -u
// options before any assignment, so variables are first removed and then set; a name in both lists
// ends up set. Input and output go in unquoted, for the shell to interpret.
std::string pane_run::command_line() const {
  std::ostringstream line;
  // The program's pid is noted by the shell that becomes the program.
  line << "sh -c 'echo $$ > pid; exec \"$@\"' sh env -u COLORTERM -u STY -u CONSOLE_DUMP"
       << " -u CONSOLE_CLOCK -u CONSOLE_ATTRIBUTE";
  for (const auto& name : setup_.unset) {
    line << " -u " << name;
  }
  if (setup_.truecolor) {
    line << " COLORTERM=truecolor";
  }
  for (const auto& [name, value] : setup_.environment) {
    line << " " << name << "=" << quoted(value);
  }
  line << " " << quoted(suite_test::program_path(setup_.program)) << " " << setup_.input << " "
       << setup_.output;
  return line.str();
}

// Leaves typed_ alone: the line is meant for the shell, and a scripted run must not see it.
void pane_run::shell_line(const std::string& line) {
  tmux_->send_bytes(line + "\r");
}

void pane_run::note_end_in_shell() {
  // Typed once the program has ended: what is typed for the shell before, the program may read
  // or throw away with the keys it left unread.
  const int program = pid();
  wait_until([&] {
    const char state = process_state(program);
    // A zombie has ended as well; its parent just has not collected it yet.
    return state == '\0' || state == 'Z';
  });
  // note_end begins by reading $?, so no other command may run in this shell between the program
  // and this line.
  shell_line(note_end);
}

look_rules pane_run::looks() const {
  look_rules rules;
  rules.truecolor = setup_.truecolor;
  if (const auto found = setup_.environment.find("CONSOLE_ATTRIBUTE");
      found != setup_.environment.end()) {
    // Base 0 accepts decimal, hexadecimal and octal: "0x1F" and "31" both give 31.
    rules.start_attribute = static_cast<std::uint8_t>(std::stoi(found->second, nullptr, 0));
  }
  return rules;
}

// For keys whose bytes in the terminal differ from those the scripted run should read.
void pane_run::type_as(std::string_view bytes, std::string_view as_scripted) {
  typed_ += as_scripted;
  tmux_->send_bytes(bytes);
}

// With scripted false the keys reach the pane but are left out of the comparison run.
void pane_run::type(std::string_view keys, bool scripted) {
  if (scripted) {
    typed_ += keys;
  }
  tmux_->send_bytes(keys);
}

void pane_run::paste(std::string_view keys) {
  typed_ += keys;
  tmux_->paste_bytes(keys);
}

// Starts the program afresh with everything typed so far, not just the latest keys.
suite_test::run_result pane_run::scripted() const {
  return suite_test::run_scripted(setup_.program, typed_, setup_.environment);
}

pane_screen pane_run::screen() {
  return parse_capture(tmux_->capture(pane_state_format));
}

std::vector<std::vector<pane_cell>> pane_run::history() {
  return parse_lines(tmux_->capture_history(), setup_.columns);
}

std::vector<std::string> pane_run::history_text() {
  std::vector<std::string> lines;
  std::istringstream text(tmux_->capture_history_text());
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  return lines;
}

int pane_run::history_size() {
  return std::stoi(tmux_->display("#{history_size}"));
}

// Returns an empty string once the pane matches, or the last difference seen when time runs out.
// The expected screen is computed once, so keys typed later need another call.
std::string pane_run::await_scripted_screen() {
  const auto expected = scripted();
  std::string difference;
  wait_until([&] {
    difference = screen_difference(screen(), expected, looks());
    return difference.empty();
  });
  return difference;
}

// Gives no value if the end was not noted in time. In an interactive shell, note_end_in_shell must
// have been called before.
std::optional<int> pane_run::await_exit() {
  if (!wait_until([&] { return has_file("ready"); })) {
    return std::nullopt;
  }
  return std::stoi(file("exit_status"));
}

std::string pane_run::terminal_settings() {
  std::string tty = tmux_->display("#{pane_tty}");
  // A newline left on the device name would make it a different path for stty.
  while (!tty.empty() && tty.back() == '\n') {
    tty.pop_back();
  }
  return run_command({"stty", "-g", "-F", tty});
}

// Creates the file the script's last loop waits for. An interactive shell's script has no such
// loop.
void pane_run::print_marker() {
  std::ofstream(directory_ + "/go") << "";
}

void pane_run::send_signal(int signal) {
  // The shell creates pid empty before writing the number, so the wait is for content, not for the
  // file.
  wait_until([&] { return !file("pid").empty(); });
  kill(std::stoi(file("pid")), signal);
}

bool pane_run::stopped() const {
  const std::string known = file("pid");
  // T is the state of a process halted by a signal. Without a known pid the answer is false, with
  // no waiting.
  return !known.empty() && process_state(std::stoi(known)) == 'T';
}

int pane_run::pid() const {
  wait_until([&] { return !file("pid").empty(); });
  // If no pid arrived in time, stoi throws on the empty text.
  return std::stoi(file("pid"));
}

std::vector<int> pane_run::children() const {
  const std::string parent = std::to_string(pid());
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Entries of /proc that are not purely digits are not processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::istringstream fields(stat_after_name(std::stoi(name)));
    std::string state;
    std::string ppid;
    // A process that ended during the scan has no fields left, so the reads fail and it is
    // skipped.
    if (fields >> state >> ppid && ppid == parent) {
      found.push_back(std::stoi(name));
    }
  }
  return found;
}

int pane_run::started_program() const {
  std::vector<int> found;
  wait_until([&] {
    found = children();
    return found.size() == 1;
  });
  // The list is from the last poll; none or several children give -1.
  return found.size() == 1 ? found[0] : -1;
}

void pane_run::resize(int columns, int rows) {
  tmux_->resize(columns, rows);
}

// A missing file reads as empty, just like one without content; has_file tells them apart.
std::string pane_run::file(const std::string& name) const {
  std::ifstream in(directory_ + "/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

bool pane_run::has_file(const std::string& name) const {
  return access((directory_ + "/" + name).c_str(), F_OK) == 0;
}

}  // namespace terminal_test
