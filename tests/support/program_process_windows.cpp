// Windows: the program started with CreateProcessW, its outputs in temporary files.
#include <windows.h>

#include <atomic>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "console/exit_code.hpp"
#include "program_process.hpp"

namespace suite_support {

namespace {

// One UTF-16 unit per byte is always room enough: a two-byte character gives one unit, a four-byte
// one gives two. Empty text returns early because MultiByteToWideChar rejects a length of 0, and a
// failed conversion gives an empty string.
std::wstring wide(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  std::wstring result(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), size);
  result.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return result;
}

std::string read_file(const std::string& path) {
  std::ifstream in(std::filesystem::path(wide(path)), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A fresh empty file in the temporary folder; its name is kept.
std::string make_temporary_file() {
  // The process id keeps processes apart and the atomic counter keeps threads apart.
  static std::atomic<unsigned> counter{0};
  for (;;) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("suite_process_" + std::to_string(GetCurrentProcessId()) + "_" +
                       std::to_string(counter++));
    // CREATE_NEW fails when the name is taken, for instance by a file left from an earlier process
    // with the same id; the loop then tries the next number. Any other error throws, as it could
    // repeat forever.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      // The name is kept as UTF-8 bytes in a plain string, the form that wide() turns back into a
      // path.
      const auto name = path.u8string();
      return {name.begin(), name.end()};
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      throw std::runtime_error("cannot create a temporary file");
    }
  }
}

struct temporary_file {
  std::string path = make_temporary_file();
  temporary_file() = default;
  ~temporary_file() { DeleteFileW(wide(path).c_str()); }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;
};

// A handle the started program inherits, closed by its owner.
class inherited_file {
 public:
  inherited_file(const std::string& path, bool for_writing) {
    // The handle must be marked inheritable here, and CreateProcessW must be told to pass handles
    // on; the child gets it only with both.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ =
        CreateFileW(wide(path).c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                    for_writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
      throw std::runtime_error("cannot open " + path);
    }
  }
  ~inherited_file() { CloseHandle(handle_); }
  inherited_file(const inherited_file&) = delete;
  inherited_file& operator=(const inherited_file&) = delete;
  [[nodiscard]] HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::wstring upper(std::wstring text) {
  for (auto& c : text) {
    c = static_cast<wchar_t>(std::towupper(c));
  }
  return text;
}

// The caller's environment with the additions, as a block of "NAME=value" entries; names
// compare without case, as Windows compares them.
std::wstring merged_environment(const std::map<std::string, std::string>& additions) {
  // Keyed by upper-case name with the whole entry as value, so an addition "PATH" replaces an
  // inherited "Path=..." and other entries keep their spelling.
  std::map<std::wstring, std::wstring> variables;  // by upper-case name: the entry
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a run of zero-terminated strings closed by an empty one, so each step goes past
  // the text and its terminator.
  for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring text = entry;
    const auto equals = text.find(L'=', 1);  // "=C:=C:\..." names begin with '='
    variables[upper(text.substr(0, equals))] = text;
  }
  FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : additions) {
    variables[upper(wide(name))] = wide(name) + L"=" + wide(value);
  }
  std::wstring result;
  for (const auto& [name, entry] : variables) {
    result += entry;
    result += L'\0';
  }
  // A second zero after the last entry marks the end of the block.
  result += L'\0';
  return result;
}

// Quotes an argument so that the usual Windows argument parsing gives it back unchanged.
// Backslashes are special only before a quote, so they are counted until the next character is
// known: a\b stays as it is, and one backslash before a quote becomes three.
std::wstring quoted(const std::wstring& argument) {
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    result += c;
  }
  result.append(backslashes * 2, L'\\');
  return result + L"\"";
}

}  // namespace

input_file::input_file(std::string_view bytes) : path_(make_temporary_file()) {
  std::ofstream out(std::filesystem::path(wide(path_)), std::ios::binary);
  out << bytes;
  // As the destructor does not run after a throw here, the file is deleted by hand.
  if (!out.flush()) {
    DeleteFileW(wide(path_).c_str());
    throw std::runtime_error("cannot write " + path_);
  }
}

input_file::~input_file() {
  DeleteFileW(wide(path_).c_str());
}

process_result run_process(const std::string& path, const input_file& input,
                           const process_options& options) {
  std::optional<temporary_file> output;
  std::optional<temporary_file> errors;
  if (options.keep_output) {
    output.emplace();
    errors.emplace();
  }
  // Declared after the temporary files, so that these handles are closed before the files are
  // deleted.
  const inherited_file in(input.path(), false);
  const inherited_file out(output ? output->path : "NUL", true);
  const inherited_file err(errors ? errors->path : "NUL", true);

  // The program's own path comes first, as the child expects its name there. CreateProcessW may
  // write to the command line, so it is kept in a string of its own.
  std::wstring command_line = quoted(wide(path));
  for (const auto& argument : options.arguments) {
    command_line += L" " + quoted(wide(argument));
  }
  std::wstring environment = merged_environment(options.environment);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag the three handles below would be ignored.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.get();
  startup.hStdOutput = out.get();
  startup.hStdError = err.get();
  PROCESS_INFORMATION started{};
  // Wine, heavily loaded, now and then fails a start that succeeds when tried again.
  bool running = false;
  for (int attempt = 0; attempt < 5 && !running; ++attempt) {
    // The environment is a block of wide characters, which CREATE_UNICODE_ENVIRONMENT has to
    // announce.
    running = CreateProcessW(wide(path).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                             &started) != 0;
    if (!running) {
      Sleep(100);
    }
  }
  if (!running) {
    throw std::runtime_error("cannot start " + path + " (error " + std::to_string(GetLastError()) +
                             ")");
  }
  // The caller owns both returned handles; the thread's is not needed, the process's is kept for
  // the wait and the exit code.
  CloseHandle(started.hThread);
  process_result result;
  const DWORD wait =
      options.timeout.count() == 0 ? INFINITE : static_cast<DWORD>(options.timeout.count());
  if (WaitForSingleObject(started.hProcess, wait) == WAIT_TIMEOUT) {
    // 9 is the number of SIGKILL, so a run that times out gives the same exit code as in the POSIX
    // code.
    TerminateProcess(started.hProcess, console::exit_signal_base + 9);
    // TerminateProcess returns before the process is gone; waiting again makes sure that the exit
    // code is final and nothing more is written.
    WaitForSingleObject(started.hProcess, INFINITE);
    result.timed_out = true;
  }
  DWORD exit_code = 0;
  // The exit code has to be fetched while the process handle is still open.
  GetExitCodeProcess(started.hProcess, &exit_code);
  CloseHandle(started.hProcess);
  result.exit_code = static_cast<int>(exit_code);
  if (output && errors) {
    result.standard_output = read_file(output->path);
    result.standard_error = read_file(errors->path);
  }
  return result;
}

}  // namespace suite_support
