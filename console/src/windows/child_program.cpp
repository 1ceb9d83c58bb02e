/*
 * Finds the folder of the running executable, tells whether a path names a file, and runs such a
 * file as a child process while the calling thread blocks until it ends. The child gets
 * descriptors 0 to 2 as its standard handles and joins a job before it is resumed. Callers pass
 * UTF-8; the system gets UTF-16.
 */
#include "windows/child_program.hpp"

#include <io.h>
#include <windows.h>

#include <vector>

#include "windows/utf8_text.hpp"

namespace console::detail {

namespace {

// A handle closed by its owner.
class owned_handle {
 public:
  explicit owned_handle(HANDLE handle) : handle_(handle) {}
  ~owned_handle() {
    if (valid()) {
      CloseHandle(handle_);
    }
  }
  owned_handle(const owned_handle&) = delete;
  owned_handle& operator=(const owned_handle&) = delete;
  [[nodiscard]] HANDLE get() const { return handle_; }
  [[nodiscard]] bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// A job whose processes end when its last handle closes: when this process ends, however.
HANDLE job_ending_with_this_process() {
  // Null attributes make the handle uninheritable: a copy in the started program would keep the
  // job open after this process ended.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    return nullptr;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

// The handle behind a C descriptor, made inheritable for the program started.
HANDLE inheritable_handle_of(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle != INVALID_HANDLE_VALUE) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return handle;
}

}  // namespace

std::string executable_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    // A path that does not fit is cut and reported with the buffer's size as its length, so only a
    // smaller length means a whole path; otherwise the buffer doubles, 260 to 520 and so on.
    if (length < path.size()) {
      const std::wstring_view whole(path.data(), length);
      const auto separator = whole.find_last_of(L"\\/");
      return separator == std::wstring_view::npos ? std::string{}
                                                  : utf8_from_wide(whole.substr(0, separator));
    }
    path.resize(path.size() * 2);
  }
}

bool can_execute(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_from_utf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<int> run_and_wait(const std::string& path) {
  const std::wstring application = wide_from_utf8(path);
  // CreateProcessW may write into the command line, so it gets a buffer of its own; the quotes
  // keep a path with spaces one argument.
  std::wstring command_line = L"\"" + application + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable_handle_of(0);
  startup.hStdOutput = inheritable_handle_of(1);
  startup.hStdError = inheritable_handle_of(2);
  const owned_handle job(job_ending_with_this_process());
  PROCESS_INFORMATION started{};
  // Suspended until it is in the job, so that none of it runs outside.
  if (CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED, nullptr, nullptr, &startup, &started) == 0) {
    return std::nullopt;
  }
  const owned_handle process(started.hProcess);
  const owned_handle thread(started.hThread);
  // Without a job the program still runs, but does not end with this process.
  if (job.valid()) {
    AssignProcessToJobObject(job.get(), process.get());
  }
  ResumeThread(thread.get());
  WaitForSingleObject(process.get(), INFINITE);
  DWORD exit_code = 0;
  GetExitCodeProcess(process.get(), &exit_code);
  // Codes above 0x7FFFFFFF come out negative: 0xC0000005 gives -1073741819.
  return static_cast<int>(exit_code);
}

}  // namespace console::detail
